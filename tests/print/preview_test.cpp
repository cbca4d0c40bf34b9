// The print preview: its caption, its seven buttons and what they do.

#include "print/report/exportfilter.h"
#include "print/report/pdfexport.h"
#include "print/report/previewwindow.h"
#include "print/report/reporterror.h"
#include "print/report/writemessages.h"
#include "support.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace vorlik::report::test {
namespace {

const QString kBoard = QStringLiteral(
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");

// The Sudoku page prepared with a sample board, as the print command would prepare it.
widgets::Services OwnModalLoop(std::shared_ptr<ExportFilterRegistry> filters)
{
    widgets::Services services;
    services.runPreview = [](PreviewWindow& preview) { preview.exec(); };
    services.exportFilters = std::move(filters);
    return services;
}

class SudokuPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.LoadFromFile(SudokuTemplate());
        report.SetPreview(nullptr);
        report.SetTitle(QStringLiteral("VORLIK Sudoku"));
        report.OnGetValue
            = BoardHandler(report, QStringLiteral("schwer"), QStringLiteral("© 2026 Test"), kBoard);
        ASSERT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    }

    // The previews' export filters; none until a test makes one.
    std::shared_ptr<ExportFilterRegistry> filters = std::make_shared<ExportFilterRegistry>();
    // Its preview runs in the window's own modal loop.
    Report report { OwnModalLoop(filters) };
    QTemporaryDir dir;
};

TEST_F(SudokuPreview, OpensModalWithCaptionAndSevenButtonsAndClosesWithExit)
{
    QString caption;
    bool modal = false;
    QStringList buttons;
    QStringList zoomEntries;
    bool allUsable = true;
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        inspected = true;
        caption = preview->windowTitle();
        modal = preview->isModal() && preview->isVisible();
        for (auto* button : preview->ToolButtons()) {
            buttons << button->text();
            allUsable = allUsable && button->isVisible() && button->isEnabled()
                && !button->icon().isNull();
        }
        if (!preview->ToolButtons().isEmpty() && preview->ToolButtons().front()->menu()) {
            for (auto* action : preview->ToolButtons().front()->menu()->actions()) {
                if (!action->isSeparator())
                    zoomEntries << action->text();
            }
        }
        QTest::mouseClick(preview->ToolButtons().back(), Qt::LeftButton);
    });
    // Should the preview not close, this ends the modal loop and the test fails.
    QTimer::singleShot(10000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    report.ShowPreparedReport();

    ASSERT_TRUE(inspected);
    EXPECT_EQ(caption, QStringLiteral("Vorschau - VORLIK Sudoku"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(buttons,
        QStringList({ "Zoom", "Öffnen", "Speichern", "Drucken", "Suchen", "Hilfe", "Schließen" }));
    EXPECT_TRUE(allUsable);
    EXPECT_EQ(zoomEntries,
        QStringList({ "Seitenbreite", "Ganze Seite", "50%", "75%", "100%", "150%", "200%" }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The preview speaks German: the status line under the page, the buttons' tooltips and the
// find bar.
TEST_F(SudokuPreview, StatusTooltipsAndFindBarAreGerman)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    preview.resize(600, 700);
    preview.show();
    auto* status = preview.findChild<QLabel*>(QStringLiteral("statusLabel"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(
        status->text(), QStringLiteral("Seite 1 von 1    Zoom %1%").arg(preview.ZoomPercent()));
    const QStringList tips = [&] {
        QStringList list;
        for (auto* button : preview.ToolButtons())
            list << button->toolTip();
        return list;
    }();
    EXPECT_EQ(tips,
        QStringList({ "Maßstab ändern", "Einen gespeicherten Bericht öffnen",
            "Den Bericht speichern oder als PDF exportieren", "Den Bericht drucken",
            "Text suchen (Strg+F)", "Bedienung der Vorschau", "Die Vorschau schließen (Esc)" }));
    QStringList findBar;
    for (auto* label : preview.findChildren<QLabel*>())
        findBar << label->text();
    for (auto* button : preview.findChildren<QPushButton*>())
        findBar << button->text();
    EXPECT_TRUE(findBar.contains(QStringLiteral("Suchen:")));
    EXPECT_TRUE(findBar.contains(QStringLiteral("Weitersuchen")));
    EXPECT_FALSE(preview.FindNext(QStringLiteral("nirgends")));
    EXPECT_EQ(status->text(), QStringLiteral("Text nicht gefunden: nirgends"));
}

// Qt's pixmap cache keeps every size of a picture it has drawn under that picture's own key.
// A preview opened after another one shows the very pictures the first showed, so drawing it
// adds nothing to the cache: opening and closing the preview leaves the process as it was.
TEST_F(SudokuPreview, EveryOpeningShowsTheSamePictures)
{
    const auto pictures = [&] {
        PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
        preview.show();
        (void)preview.grab();
        QList<qint64> keys;
        for (auto* button : preview.ToolButtons()) {
            EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
            keys << button->icon().cacheKey();
        }
        return keys;
    };
    const QList<qint64> first = pictures();
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(pictures(), first);
}

TEST_F(SudokuPreview, ZoomsByTheMenuEntries)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    preview.resize(600, 700);
    preview.show();
    QMenu* menu = preview.ToolButtons().front()->menu();
    ASSERT_NE(menu, nullptr);
    for (auto* action : menu->actions()) {
        if (action->text() == QLatin1String("200%") || action->text() == QLatin1String("50%")) {
            action->trigger();
            EXPECT_EQ(QString::number(preview.ZoomPercent()) + u'%', action->text());
        }
    }
    // A whole A4 page in a window taller than wide is limited by the window's height, a
    // fitted width by its width: the whole page is the smaller of the two.
    preview.SetZoom(PreviewWindow::ZoomMode::FitWidth);
    const int fitWidth = preview.ZoomPercent();
    preview.SetZoom(PreviewWindow::ZoomMode::WholePage);
    EXPECT_LT(preview.ZoomPercent(), fitWidth);
}

TEST_F(SudokuPreview, FindsTextOnThePagesAndMarksIt)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    EXPECT_TRUE(preview.FindNext(QStringLiteral("SCHWIERIGKEITSGRAD")));
    ASSERT_TRUE(preview.CurrentMatch());
    const auto [page, object] = *preview.CurrentMatch();
    EXPECT_EQ(page, 0u);
    EXPECT_EQ(std::get<TextObject>(preview.Pages().pages[page].objects[object]).text,
        QStringLiteral("Schwierigkeitsgrad: schwer"));

    // "9" stands in several cells: each search moves on to the next one, then wraps round.
    std::vector<std::size_t> places;
    for (int i = 0; i < 20 && preview.FindNext(QStringLiteral("9")); ++i) {
        const std::size_t at = preview.CurrentMatch()->second;
        if (!places.empty() && at == places.front())
            break;
        places.push_back(at);
    }
    EXPECT_EQ(places.size(), std::size_t(kBoard.count(u'9')));

    EXPECT_FALSE(preview.FindNext(QStringLiteral("no such text")));
    EXPECT_FALSE(preview.CurrentMatch());
}

TEST_F(SudokuPreview, HelpExplainsTheButtonsWithoutBlocking)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    preview.show();
    QTest::mouseClick(preview.ToolButtons()[5], Qt::LeftButton);
    auto* box = preview.findChild<QMessageBox*>(QStringLiteral("helpBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    for (const char* word :
        { "Zoom", "Öffnen", "Speichern", "PDF", "Drucken", "Suchen", "Strg+F", "Schließen" })
        EXPECT_TRUE(box->text().contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Hilfe"));
    box->close();
}

// The own format keeps the pages exactly: loading what was saved shows the same pages.
TEST_F(SudokuPreview, SavedReportLoadsBackAsTheSamePages)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    const QString saved
        = preview.SaveAs(dir.filePath(QStringLiteral("puzzle")), kPreparedReportFilter);
    EXPECT_EQ(saved, dir.filePath(QStringLiteral("puzzle.lrp")));

    // Brackets in a prepared text are text, not references.
    ReportPages other { QStringLiteral("other"), { Page {} } };
    TextObject odd;
    odd.rect = QRectF(1, 2, 30, 10);
    odd.text = QStringLiteral("[not a variable] & <tag>");
    other.pages[0].objects.emplace_back(odd);
    PreviewWindow shown(other, QStringLiteral("other"));
    shown.SaveAs(dir.filePath(QStringLiteral("odd.lrp")), kPreparedReportFilter);

    shown.OpenPrepared(saved);
    const auto& a = report.Prepared().pages;
    const auto& b = shown.Pages().pages;
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(shown.Pages().title, QStringLiteral("VORLIK Sudoku"));
    EXPECT_EQ(a[0].setup.size, b[0].setup.size);
    EXPECT_EQ(a[0].setup.margins, b[0].setup.margins);
    ASSERT_EQ(a[0].objects.size(), b[0].objects.size());
    for (std::size_t i = 0; i < a[0].objects.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(a[0].objects[i].index(), b[0].objects[i].index());
        if (const auto* text = std::get_if<TextObject>(&a[0].objects[i])) {
            const auto& back = std::get<TextObject>(b[0].objects[i]);
            EXPECT_EQ(back.text, text->text);
            EXPECT_EQ(back.rect, text->rect);
            EXPECT_EQ(back.fontFamily, text->fontFamily);
            EXPECT_EQ(back.fontSize, text->fontSize);
            EXPECT_EQ(back.bold, text->bold);
            EXPECT_EQ(back.italic, text->italic);
            EXPECT_EQ(back.alignment, text->alignment);
            EXPECT_EQ(back.color, text->color);
        } else if (const auto* line = std::get_if<LineObject>(&a[0].objects[i])) {
            const auto& back = std::get<LineObject>(b[0].objects[i]);
            EXPECT_EQ(back.from, line->from);
            EXPECT_EQ(back.to, line->to);
            EXPECT_EQ(back.width, line->width);
            EXPECT_EQ(back.color, line->color);
        } else {
            const auto& rect = std::get<RectObject>(a[0].objects[i]);
            const auto& back = std::get<RectObject>(b[0].objects[i]);
            EXPECT_EQ(back.rect, rect.rect);
            EXPECT_EQ(back.border, rect.border);
            EXPECT_EQ(back.fill, rect.fill);
        }
    }

    shown.OpenPrepared(dir.filePath(QStringLiteral("odd.lrp")));
    EXPECT_EQ(std::get<TextObject>(shown.Pages().pages[0].objects[0]).text, odd.text);
}

TEST_F(SudokuPreview, AFileThatDoesNotOpenLeavesTheShownPages)
{
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    // A template is no prepared report, and a missing file is none either.
    for (const QString& path : { SudokuTemplate(), dir.filePath(QStringLiteral("gone.lrp")) }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(preview.OpenPrepared(path), ReportError);
        ASSERT_EQ(preview.Pages().pages.size(), 1u);
        EXPECT_EQ(
            preview.Pages().pages[0].objects.size(), report.Prepared().pages[0].objects.size());
    }
}

TEST_F(SudokuPreview, SaveOffersPdfOnlyWhileTheExportComponentExists)
{
    const QString pdfFilter = QStringLiteral("Adobe Acrobat PDF  (*.pdf)");
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    EXPECT_EQ(preview.SaveFilterList(), QStringList({ "Vorbereiteter Bericht (*.lrp)" }));
    EXPECT_THROW(preview.SaveAs(dir.filePath(QStringLiteral("a")), pdfFilter), ReportError);
    {
        PdfExport pdf(*filters);
        EXPECT_EQ(
            preview.SaveFilterList(), QStringList({ "Vorbereiteter Bericht (*.lrp)", pdfFilter }));
        EXPECT_EQ(pdf.Description(), pdfFilter);
        EXPECT_EQ(pdf.Mask(), QStringLiteral("*.pdf"));
        const QString saved = preview.SaveAs(dir.filePath(QStringLiteral("a")), pdfFilter);
        EXPECT_EQ(saved, dir.filePath(QStringLiteral("a.pdf")));
        const QString text = PdfToText(saved, { QStringLiteral("-layout") });
        EXPECT_TRUE(text.contains(QStringLiteral("VORLIK Sudoku")));
    }
    EXPECT_EQ(preview.SaveFilterList(), QStringList({ "Vorbereiteter Bericht (*.lrp)" }));
}

// What the Save button leads to: the real file dialog, the type chosen in its list, a name typed
// into it and Enter, then the file written or a warning box. Returns the warning's text.
QString SaveThroughTheDialog(PreviewWindow& preview, const QString& folder, int typeIndex,
    const QString& typedName, QStringList* offeredTypes = nullptr)
{
    // What the last dialog left behind (its deletion, its focus changes) is done with first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QString warning;
    bool dialogSeen = false;
    QTimer poll;
    // Waits for the dialog (and a warning box after it) to open, whenever that is.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !dialogSeen) {
            dialogSeen = true;
            if (offeredTypes)
                *offeredTypes = dialog->nameFilters();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (!types || !name || !save) {
                ADD_FAILURE() << "file dialog without its type list, name field or Save button";
                dialog->reject();
                return;
            }
            types->setCurrentIndex(typeIndex);
            Q_EMIT types->activated(typeIndex);
            dialog->setDirectory(folder);
            name->setFocus();
            name->clear();
            QTest::keyClicks(name, typedName);
            save->click();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << typedName.toStdString();
                dialog->reject();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            warning = box->text();
            box->accept();
        }
    });
    poll.start(10);
    preview.findChild<QToolButton*>(QStringLiteral("saveButton"))->click();
    EXPECT_TRUE(dialogSeen);
    return warning;
}

// The open and save dialogs start in the player's documents folder, or at home without one;
// never in the working folder, which the installed game cannot write.
TEST(PreviewStartFolder, DocumentsFolderElseHome)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    EXPECT_EQ(PreviewWindow::StartFolder(), QDir::homePath()) << "no documents folder yet";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(PreviewWindow::StartFolder(), documents);
    EXPECT_NE(PreviewWindow::StartFolder(), QDir::currentPath());
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Every text a dialog shows: window title, labels, buttons, group boxes, list entries.
QStringList DialogTexts(QWidget* dialog)
{
    QStringList texts { dialog->windowTitle() };
    for (auto* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    for (auto* box : dialog->findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* list : dialog->findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    }
    texts.removeAll(QString());
    // "S&peichern" shows as "Speichern".
    for (auto& text : texts)
        text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return texts;
}

// English words of Qt's file and print dialogs that a German dialog must not show.
void ExpectNoEnglish(const QStringList& texts)
{
    static const QRegularExpression english(QStringLiteral(
        "\\b(Save|Cancel|Print|Printer|Properties|Options|Page|Pages|Copies|File name|Files of "
        "type|Look in|Open|Prepared report|Yes|No)\\b"));
    for (const auto& text : texts)
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
}

// The dialog the preview opens from a button, read while it is open and then closed.
QStringList TextsOfDialogFrom(PreviewWindow& preview, const char* button, QString* folder = nullptr)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &preview || !texts.isEmpty())
            return;
        texts = DialogTexts(modal);
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && folder)
            *folder = files->directory().absolutePath();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    poll.start(10);
    preview.findChild<QToolButton*>(QLatin1String(button))->click();
    return texts;
}

TEST_F(SudokuPreview, SaveOpenAndPrintDialogsAreGermanAndStartInTheDocumentsFolder)
{
    PdfExport pdf(*filters);
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    preview.show();
    QString folder;
    const QStringList save = TextsOfDialogFrom(preview, "saveButton", &folder);
    ASSERT_FALSE(save.isEmpty());
    EXPECT_EQ(save.front(), QStringLiteral("Bericht speichern"));
    EXPECT_TRUE(save.contains(QStringLiteral("Speichern"))) << save.join(u'|').toStdString();
    EXPECT_TRUE(save.contains(QStringLiteral("Abbrechen"))) << save.join(u'|').toStdString();
    EXPECT_TRUE(save.contains(QStringLiteral("Vorbereiteter Bericht (*.lrp)")));
    ExpectNoEnglish(save);
    EXPECT_EQ(folder, PreviewWindow::StartFolder());

    const QStringList open = TextsOfDialogFrom(preview, "loadButton", &folder);
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(open.front(), QStringLiteral("Bericht öffnen"));
    ExpectNoEnglish(open);
    EXPECT_EQ(folder, PreviewWindow::StartFolder());

    const QStringList print = TextsOfDialogFrom(preview, "printButton");
    ASSERT_FALSE(print.isEmpty());
    EXPECT_EQ(print.front(), QStringLiteral("Drucken"));
    EXPECT_TRUE(print.contains(QStringLiteral("Abbrechen"))) << print.join(u'|').toStdString();
    ExpectNoEnglish(print);
}

bool IsPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// The file type is told by the file name's extension when it has a known one, else by the
// type chosen in the dialog, whose list entry comes back with its double blank collapsed.
TEST_F(SudokuPreview, SavesThroughTheFileDialogAsTheChosenTypeOrTheNamesExtension)
{
    struct Case
    {
        int typeIndex; // 0: own format, 1: PDF
        const char* typed;
        const char* written;
        bool pdf;
    };
    const Case cases[] = {
        { 1, "chosen-pdf", "chosen-pdf.pdf", true },
        { 0, "named.pdf", "named.pdf", true },
        { 0, "NAMED.PDF", "NAMED.PDF", true },
        { 0, "own", "own.lrp", false },
        { 1, "named.lrp", "named.lrp", false },
        { 1, "other.txt", "other.txt", true },
        { 0, "other.dat", "other.dat", false },
    };
    PdfExport pdf(*filters);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
        QStringList offered;
        EXPECT_EQ(
            SaveThroughTheDialog(preview, dir.path(), c.typeIndex, QLatin1String(c.typed), &offered)
                .toStdString(),
            "");
        // The cause of the fault this guards against: the dialog's own rewriting of the entry.
        EXPECT_EQ(
            offered, QStringList({ "Vorbereiteter Bericht (*.lrp)", "Adobe Acrobat PDF (*.pdf)" }));
        const QString written = dir.filePath(QLatin1String(c.written));
        ASSERT_TRUE(QFileInfo::exists(written));
        EXPECT_EQ(IsPdf(written), c.pdf);
        if (c.pdf) {
            const QString text = PdfToText(written, { QStringLiteral("-layout") });
            EXPECT_TRUE(text.contains(QStringLiteral("VORLIK Sudoku")));
            EXPECT_TRUE(text.contains(QStringLiteral("schwer")));
        } else {
            PreviewWindow shown(ReportPages {}, QString());
            shown.OpenPrepared(written);
            EXPECT_EQ(shown.Pages().pages.size(), 1u);
        }
        QFile::remove(written);
    }
}

// A save or an export that fails is said in German in the preview's warning box, while the
// report facility's own text (which the command-line tools show) stays English.
TEST_F(SudokuPreview, AFailedSaveOrExportWarnsInGermanAndTheFacilityStaysEnglish)
{
    PdfExport pdf(*filters);
    // Through the file dialog, which takes a name in a folder that is not there.
    const QString missing = dir.filePath(QStringLiteral("fehlt/eigen.lrp"));
    {
        PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
        EXPECT_EQ(SaveThroughTheDialog(preview, dir.path(), 0, QStringLiteral("fehlt/eigen")),
            QStringLiteral("Fehler beim Speichern des Berichts: Die Datei kann nicht geschrieben "
                           "werden: Datei oder Ordner nicht gefunden (%1)")
                .arg(missing));
    }

    // The English and the German text of each failure: a folder that is not there, a file
    // named as a folder, a type no filter knows, and /dev/full, which fills up while the pages
    // are written.
    PreviewWindow preview(report.Prepared(), report.Title(), nullptr, filters);
    QFile file(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString underAFile = dir.filePath(QStringLiteral("datei/x.pdf"));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    struct Case
    {
        std::function<void()> step;
        QString english;
        QString german;
    };
    const Case cases[] = {
        { [&] { preview.SaveAs(missing, preview.SaveFilterList().at(0)); },
            QStringLiteral("Error while saving report: Cannot write file: No such file or "
                           "directory (%1)")
                .arg(missing),
            {} },
        { [&] { preview.SaveAs(underAFile, {}); },
            QStringLiteral("Error while exporting report: Cannot write file: Not a directory (%1)")
                .arg(underAFile),
            QStringLiteral("Fehler beim Exportieren des Berichts: Die Datei kann nicht "
                           "geschrieben werden: Ein Teil des Pfads ist kein Ordner (%1)")
                .arg(underAFile) },
        { [&] { preview.SaveAs(dir.filePath(QStringLiteral("x")), "Text (*.txt)"); },
            QStringLiteral("Error while saving report: Unknown file type 'Text (*.txt)'"),
            QStringLiteral(
                "Fehler beim Speichern des Berichts: Unbekannter Dateityp „Text (*.txt)“") },
        { [&] {
             PdfPageWriter writer(full.handle(), QStringLiteral("/dev/full"), report.Title());
             for (int i = 0; i < 20; ++i)
                 writer.AddPage(report.Prepared().pages.front());
             writer.Commit();
         },
            QStringLiteral("Error while exporting report: Cannot write file: No space left on "
                           "device (/dev/full)"),
            QStringLiteral("Fehler beim Exportieren des Berichts: Die Datei kann nicht "
                           "geschrieben werden: Kein Speicherplatz mehr auf dem Datenträger "
                           "(/dev/full)") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        try {
            c.step();
            ADD_FAILURE() << "no failure";
        } catch (const ReportError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()).toStdString(), c.english.toStdString());
            ASSERT_TRUE(e.Write().has_value());
            if (!c.german.isEmpty()) {
                EXPECT_EQ(GermanText(*e.Write()).toStdString(), c.german.toStdString());
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Printing goes through the painting routine of the export: a printer writing a PDF file
// gives the same text, laid out the same way.
TEST_F(SudokuPreview, PrintsWhatTheExportWrites)
{
    const QString exported = dir.filePath(QStringLiteral("export.pdf"));
    report.ExportPdf(exported);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    PreviewWindow(report.Prepared(), report.Title()).PrintTo(printer);

    const QString expected = PdfToText(exported, { QStringLiteral("-layout") });
    EXPECT_TRUE(expected.contains(QStringLiteral("VORLIK Sudoku")));
    EXPECT_EQ(PdfToText(printed, { QStringLiteral("-layout") }), expected);
}

} // namespace
} // namespace vorlik::report::test
