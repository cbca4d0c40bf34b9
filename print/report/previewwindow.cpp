/*
 * Shows a report as sheets of paper in a modal window, where the player can zoom, search, open,
 * save, export and print it. The window owns the report; the page widget keeps a pointer to its
 * pages and derives the place of sheets and objects from one scale, pixels per millimetre. A zoom
 * change, a newly opened file or, in the fitting modes, a resize goes through relayout(), which
 * sets that scale and then the status line. Painting, the search marker and the scroll to a match
 * share the same rectangles, so they agree at any scale. The open, save and print steps run inside
 * runReportingErrors(), which turns exceptions into message boxes.
 */
#include "print/report/previewwindow.h"

#include "print/report/exportfilter.h"
#include "print/report/pagepainter.h"
#include "print/report/pagexml.h"
#include "print/report/printserver.h"
#include "print/report/reporterror.h"
#include "print/report/writemessages.h"
#include "widgets/screenplacement.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vorlik::report {

namespace {
constexpr int kGap = 16; // pixels around and between the pages
const QString kPreviewWord = QStringLiteral("Vorschau");

// The style's pictures of the buttons, made once per style and run. Qt's pixmap cache keeps
// every size it has drawn of a picture under that picture's own key, so pictures made anew for
// every preview would add a few kilobytes to the cache at every opening, up to its limit. The
// store is the application's child and goes with it, before Qt's pixmaps do.
class StylePictures : public QObject
{
public:
    using QObject::QObject;

    // Looks the picture up under the style's name and the picture's number, such as "fusion/21",
    // and asks the style for it just on the first request. The icon is returned by value, so a
    // later insert into the hash cannot leave the caller with a dangling reference.
    static QIcon Of(const QStyle& style, QStyle::StandardPixmap which)
    {
        // The application deletes the store as its child, and QPointer then turns null by itself.
        // A plain static pointer would dangle if another application object were made later in the
        // same process; this way a new store is created.
        static QPointer<StylePictures> store;
        if (!store)
            store = new StylePictures(QCoreApplication::instance());
        const QString key = style.name() + QLatin1Char('/') + QString::number(which);
        auto found = store->m_pictures.constFind(key);
        if (found == store->m_pictures.cend())
            found = store->m_pictures.insert(key, style.standardIcon(which));
        return *found;
    }

private:
    QHash<QString, QIcon> m_pictures;
};
} // namespace

// The pages, one below the other, on the desk colour of the scroll area around them.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget* parent)
        : QWidget(parent)
    { }

    // Keeps the pointer without copying, so the vector must outlive the widget. It neither resizes
    // nor repaints; a SetPixelsPerMm() has to follow before the new pages show in their right
    // size.
    void SetPages(const std::vector<Page>* pages) { m_pages = pages; }
    void SetPixelsPerMm(double scale)
    {
        m_pxPerMm = scale;
        resize(contentSize());
        // resize() does nothing when the size stays the same, for instance after opening another
        // report with as many pages of the same paper, so the repaint is asked for explicitly.
        update();
    }
    double PixelsPerMm() const { return m_pxPerMm; }
    void SetHighlight(std::optional<std::pair<std::size_t, std::size_t>> match)
    {
        m_match = match;
        update();
    }

    // The sheet's place in widget pixels, found by adding up the sheets above it. With sheets 1000
    // pixels high, sheet 0 starts at y = 16 and sheet 1 at 16 + 1000 + 16 = 1032. Narrower sheets
    // are centred in the widget's width. The index must be below count().
    QRect PageRect(std::size_t index) const
    {
        int y = kGap;
        for (std::size_t i = 0; i < index; ++i)
            y += paperSize(i).height() + kGap;
        const QSize size = paperSize(index);
        return QRect(QPoint((width() - size.width()) / 2, y), size);
    }

    // The place of a text object in widget pixels, used for both the marker and the scrolling.
    // Another kind of object leaves the rectangle empty, so callers pass the index of a
    // TextObject.
    QRect ObjectRect(std::size_t page, std::size_t object) const
    {
        const Page& p = (*m_pages)[page];
        QRectF mm;
        if (const auto* text = std::get_if<TextObject>(&p.objects[object]))
            mm = text->rect;
        // Object rectangles count from the corner inside the margins, PaperToDevice from the
        // corner of the paper. With a left margin of 10 mm, an object at x = 20 mm lies 30 mm from
        // the paper's edge.
        mm.translate(p.setup.margins.left(), p.setup.margins.top());
        return PaperToDevice(p, PageRect(page), mm).toAlignedRect();
    }

    // The page that the middle of the visible strip shows.
    std::size_t PageAt(int y) const
    {
        // The gap between two sheets is split in the middle. With sheets 1000 pixels high, sheet 0
        // has its bottom at 1015, so y up to 1022 counts as sheet 0 and 1023 as sheet 1. Below the
        // last sheet the last index is returned, and with no pages 0, which is then no valid
        // index.
        for (std::size_t i = 0; i < count(); ++i) {
            if (y < PageRect(i).bottom() + kGap / 2)
                return i;
        }
        return count() ? count() - 1 : 0;
    }

    std::size_t count() const { return m_pages ? m_pages->size() : 0; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        for (std::size_t i = 0; i < count(); ++i) {
            // Sheets outside the exposed area are skipped, which keeps scrolling through a long
            // report cheap. The test rectangle is 4 pixels larger to the right and below because
            // the shadow sticks out by 3; without that, a strip showing just the shadow would stay
            // unpainted.
            const QRect paper = PageRect(i);
            if (!paper.adjusted(0, 0, 4, 4).intersects(event->rect()))
                continue;
            painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
            // PaintPage draws no paper colour, so the white sheet has to be laid down first, over
            // the shadow and under the objects.
            painter.fillRect(paper, Qt::white);
            PaintPage(painter, (*m_pages)[i], paper);
            if (m_match && m_match->first == i) {
                // Multiplying keeps the text dark under the marker.
                painter.save();
                painter.setCompositionMode(QPainter::CompositionMode_Multiply);
                painter.fillRect(ObjectRect(i, m_match->second), QColor(0xff, 0xe0, 0x3a));
                painter.restore();
            }
        }
    }

private:
    // Each sheet is rounded to whole pixels on its own, and PageRect() and contentSize() both add
    // up these rounded sizes. Rounding a sum of millimetres in one of them instead would let the
    // two drift apart over many pages.
    QSize paperSize(std::size_t index) const
    {
        const QSizeF mm = (*m_pages)[index].setup.PaperSizeMm();
        return QSize(qRound(mm.width() * m_pxPerMm), qRound(mm.height() * m_pxPerMm));
    }

    // The widest sheet with a gap on either side, and the sheets stacked with a gap above, between
    // and below. Two sheets of 800 x 1000 pixels give 832 x 2048.
    QSize contentSize() const
    {
        int width = 0;
        int height = kGap;
        for (std::size_t i = 0; i < count(); ++i) {
            width = std::max(width, paperSize(i).width());
            height += paperSize(i).height() + kGap;
        }
        return QSize(width + 2 * kGap, height);
    }

    // Not owned, and null until SetPages(); count() then reports 0, so painting and measuring find
    // nothing to do.
    const std::vector<Page>* m_pages = nullptr;
    double m_pxPerMm = 1;
    // Page index and object index of the marked text. It refers to the current pages, so it must
    // be cleared when they are replaced.
    std::optional<std::pair<std::size_t, std::size_t>> m_match;
};

PreviewWindow::PreviewWindow(ReportPages pages, const QString& caption, QWidget* parent,
    std::shared_ptr<const ExportFilterRegistry> exportFilters)
    : QDialog(parent)
    , m_pages(std::move(pages))
    , m_exportFilters(std::move(exportFilters))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(kPreviewWord + QStringLiteral(" - ") + caption);
    setModal(true);
    setSizeGripEnabled(true);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setMovable(false);
    // The desktop's icon theme where there is one (Qt keeps its pictures by name), the style's
    // own pictures otherwise.
    const auto addButton = [&](const char* name, const QString& text, const char* themeIcon,
                               QStyle::StandardPixmap fallback, const QString& tip) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        // The style's picture is an argument and therefore fetched even when the theme has an icon
        // of that name, so every preview asks for it; this is why the pictures are kept.
        button->setIcon(
            QIcon::fromTheme(QLatin1String(themeIcon), StylePictures::Of(*style(), fallback)));
        button->setToolTip(tip);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        toolBar->addWidget(button);
        m_buttons << button;
        return button;
    };

    auto* zoom = addButton("zoomButton", QStringLiteral("Zoom"), "zoom-in",
        QStyle::SP_FileDialogContentsView, QStringLiteral("Maßstab ändern"));
    auto* zoomMenu = new QMenu(zoom);
    auto* zoomGroup = new QActionGroup(zoomMenu);
    const auto addZoom = [&](const QString& text, ZoomMode mode, int percent) {
        QAction* action = zoomMenu->addAction(text);
        action->setCheckable(true);
        // The percentage entries share one mode, so the mode alone cannot tell which to tick; of
        // these, 100 % is the one marked at the start.
        action->setChecked(mode == m_zoomMode && (mode != ZoomMode::Percent || percent == 100));
        zoomGroup->addAction(action);
        // The mode and the percentage are captured by value because the action fires long after
        // this call has returned.
        connect(
            action, &QAction::triggered, this, [this, mode, percent] { SetZoom(mode, percent); });
    };
    addZoom(QStringLiteral("Seitenbreite"), ZoomMode::FitWidth, 100);
    addZoom(QStringLiteral("Ganze Seite"), ZoomMode::WholePage, 100);
    zoomMenu->addSeparator();
    for (int percent : { 50, 75, 100, 150, 200 })
        addZoom(QStringLiteral("%1%").arg(percent), ZoomMode::Percent, percent);
    zoom->setMenu(zoomMenu);
    zoom->setPopupMode(QToolButton::InstantPopup);

    auto* open = addButton("loadButton", QStringLiteral("Öffnen"), "document-open",
        QStyle::SP_DialogOpenButton, QStringLiteral("Einen gespeicherten Bericht öffnen"));
    auto* save = addButton("saveButton", QStringLiteral("Speichern"), "document-save",
        QStyle::SP_DialogSaveButton,
        QStringLiteral("Den Bericht speichern oder als PDF exportieren"));
    auto* print = addButton("printButton", QStringLiteral("Drucken"), "document-print",
        QStyle::SP_FileIcon, QStringLiteral("Den Bericht drucken"));
    auto* find = addButton("findButton", QStringLiteral("Suchen"), "edit-find",
        QStyle::SP_FileDialogDetailedView,
        QStringLiteral("Text suchen (%1)")
            .arg(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)));
    auto* help = addButton("helpButton", QStringLiteral("Hilfe"), "help-contents",
        QStyle::SP_DialogHelpButton, QStringLiteral("Bedienung der Vorschau"));
    auto* exit = addButton("exitButton", QStringLiteral("Schließen"), "window-close",
        QStyle::SP_DialogCloseButton, QStringLiteral("Die Vorschau schließen (Esc)"));
    connect(open, &QToolButton::clicked, this, &PreviewWindow::openClicked);
    connect(save, &QToolButton::clicked, this, &PreviewWindow::saveClicked);
    connect(print, &QToolButton::clicked, this, &PreviewWindow::printClicked);
    connect(find, &QToolButton::clicked, this, &PreviewWindow::findClicked);
    connect(help, &QToolButton::clicked, this, &PreviewWindow::helpClicked);
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);

    m_findBar = new QWidget(this);
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(6, 2, 6, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("Suchen:"), m_findBar));
    m_findEdit = new QLineEdit(m_findBar);
    m_findEdit->setObjectName(QStringLiteral("findEdit"));
    m_findEdit->installEventFilter(this);
    findLayout->addWidget(m_findEdit, 1);
    auto* next = new QPushButton(QStringLiteral("Weitersuchen"), m_findBar);
    // In a dialog, a push button may become the default button, which Return clicks as well.
    // Return in the search field would then search twice, once through returnPressed and once
    // through the button, and skip a match.
    next->setAutoDefault(false);
    findLayout->addWidget(next);
    const auto findNow = [this] { FindNext(m_findEdit->text()); };
    connect(m_findEdit, &QLineEdit::returnPressed, this, findNow);
    connect(next, &QPushButton::clicked, this, findNow);
    m_findBar->hide();
    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, &PreviewWindow::findClicked);
    // The shortcut belongs to the window and not to the search bar, so it repeats the last search
    // while the bar is hidden; the line edit keeps its text.
    auto* nextShortcut = new QShortcut(QKeySequence::FindNext, this);
    connect(nextShortcut, &QShortcut::activated, this, findNow);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    // The view points into m_pages, a member of this window. Opening another report assigns to
    // that same member, so the pointer stays valid and need not be set again.
    m_view->SetPages(&m_pages.pages);
    m_scroll->setWidget(m_view);
    // The room for the pages is the viewport, which also changes when a scroll bar comes or goes;
    // eventFilter() watches it to fit the pages anew.
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &PreviewWindow::updateStatus);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setContentsMargins(6, 2, 6, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_findBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    // A whole A4 page at a readable size: most of the screen's height, in the page's shape.
    const QRect screen
        = (parent && parent->screen() ? parent->screen() : QApplication::primaryScreen())
              ->availableGeometry();
    // On a screen with 1080 usable pixels of height the window gets 972, and 972 * 4 / 5 = 777 of
    // width, but no more than the screen has.
    const int height = screen.height() * 9 / 10;
    resize(std::min(screen.width(), height * 4 / 5), height);
    // Needs the scroll area, the view and the status label, so it comes after all three are made.
    relayout();
    m_scroll->setFocus();
}

PreviewWindow::~PreviewWindow() = default;

QList<QToolButton*> PreviewWindow::ToolButtons() const
{
    return m_buttons;
}

void PreviewWindow::SetZoom(ZoomMode mode, int percent)
{
    m_zoomMode = mode;
    // The percentage is stored in the fitting modes too, but relayout() lets it decide the scale
    // just in Percent mode. The limits keep the scale above zero and the widget's size within
    // bounds: 5 becomes 10, 1000 becomes 800.
    m_percent = std::clamp(percent, 10, 800);
    relayout();
}

int PreviewWindow::ZoomPercent() const
{
    // The reverse of the percentage formula in relayout(), taken from the scale in use, so it also
    // gives a figure for the fitting modes. At 96 dpi, 3.78 pixels per millimetre are 100 %.
    return qRound(m_view->PixelsPerMm() * 25.4 / logicalDpiX() * 100);
}

void PreviewWindow::relayout()
{
    // Starting at 1 instead of 0 keeps the divisions below defined for a report without pages.
    double widest = 1;
    double tallest = 1;
    for (const auto& page : m_pages.pages) {
        widest = std::max(widest, page.setup.PaperSizeMm().width());
        tallest = std::max(tallest, page.setup.PaperSizeMm().height());
    }
    // The gaps around the sheets do not scale and are taken off first. A viewport 832 pixels wide
    // leaves 800, which for paper 210 mm wide gives about 3.81 pixels per millimetre. The lower
    // bound of 50 pixels keeps the scale positive when the window is tiny.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kGap, 2 * kGap);
    const double fitWidth = std::max(room.width(), 50) / widest;
    // 100 % means the paper's true size at the screen's logical resolution: at 96 dpi that is 96 /
    // 25.4 = 3.78 pixels per millimetre, so A4 is about 794 pixels wide. WholePage below takes the
    // smaller of the two fits, so that neither the widest nor the tallest page exceeds the room.
    double scale = m_percent / 100.0 * logicalDpiX() / 25.4;
    if (m_zoomMode == ZoomMode::FitWidth)
        scale = fitWidth;
    else if (m_zoomMode == ZoomMode::WholePage)
        scale = std::min(fitWidth, std::max(room.height(), 50) / tallest);
    m_view->SetPixelsPerMm(scale);
    updateStatus();
}

void PreviewWindow::updateStatus()
{
    // The scroll bar's value is the widget's y at the top edge of the viewport, so adding half the
    // viewport's height gives the y that PageAt() expects: 1000 + 800 / 2 = 1400.
    const int middle = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 2;
    const std::size_t count = m_pages.pages.size();
    // Shown counting from 1; a report without pages reads "Seite 0 von 0".
    const std::size_t page = count ? m_view->PageAt(middle) + 1 : 0;
    m_status->setText(
        QStringLiteral("Seite %1 von %2    Zoom %3%").arg(page).arg(count).arg(ZoomPercent()));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    // Qt has placed the dialog over the main window by now; the whole of it must be on the
    // screen, at any scale.
    widgets::KeepOnScreen(this);
    QDialog::showEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // With a fixed percentage the scale does not depend on the window, so a resize needs no new
    // layout there.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize
        && m_zoomMode != ZoomMode::Percent) {
        relayout();
    } else if (watched == m_findEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape leaves the search, not the preview.
        m_findBar->hide();
        m_scroll->setFocus();
        // Returning true ends the key event here. Passed on, it would reach the dialog, which
        // closes on Escape.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the marker to the next text object that contains the text, ignoring case, and scrolls it
// into view. A match is a whole object: several hits within one object count once, and a text
// spread over two objects is not found. An empty text leaves marker and status as they are.
bool PreviewWindow::FindNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    // All text objects in page order, starting after the current match.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (std::size_t p = 0; p < m_pages.pages.size(); ++p) {
        for (std::size_t o = 0; o < m_pages.pages[p].objects.size(); ++o) {
            if (std::holds_alternative<TextObject>(m_pages.pages[p].objects[o]))
                places.emplace_back(p, o);
        }
    }
    std::size_t start = 0;
    if (m_match) {
        const auto it = std::find(places.begin(), places.end(), *m_match);
        if (it != places.end())
            start = std::size_t(it - places.begin()) + 1;
    }
    // Goes once around the list and comes to the current match last. With five places and the
    // match at index 3, the order is 4, 0, 1, 2, 3, so a text that occurs in one place is found
    // again there instead of being reported missing.
    for (std::size_t k = 0; k < places.size(); ++k) {
        const auto place = places[(start + k) % places.size()];
        const auto& object = std::get<TextObject>(m_pages.pages[place.first].objects[place.second]);
        if (object.text.contains(text, Qt::CaseInsensitive)) {
            m_match = place;
            m_view->SetHighlight(m_match);
            const QRect where = m_view->ObjectRect(place.first, place.second);
            m_scroll->ensureVisible(where.center().x(), where.center().y(),
                where.width() / 2 + kGap, where.height() / 2 + kGap);
            // Scrolling refreshes the status by itself, but a match already in view scrolls
            // nothing, and an earlier "not found" message would stay.
            updateStatus();
            return true;
        }
    }
    // With the match gone, the next search begins at the first page again.
    m_match.reset();
    m_view->SetHighlight(m_match);
    m_status->setText(QStringLiteral("Text nicht gefunden: %1").arg(text));
    return false;
}

void PreviewWindow::OpenPrepared(const QString& path)
{
    // Read into a local first: if the file is refused, the exception leaves before anything has
    // changed, and the window goes on showing the old report and its marker.
    ReportPages loaded = ReadPageFile(path, PageFileKind::Prepared);
    m_pages = std::move(loaded);
    // The old indices may lie beyond the new pages, so the match is dropped here and in the view
    // before anything uses it with them.
    m_match.reset();
    m_view->SetHighlight(m_match);
    relayout();
}

QStringList PreviewWindow::SaveFilterList() const
{
    // Without a registry the preview still offers its own format.
    return m_exportFilters ? m_exportFilters->SaveFilterList()
                           : QStringList { kPreparedReportFilter };
}

// Writes the report and returns the name really used, which can be longer than the one given.
// "a.pdf" is written as PDF whatever filter is selected; "a" with the mask "*.pdf" becomes
// "a.pdf"; "a.v2" with that mask is a PDF too but keeps its name, since it already has an
// extension. Errors leave as exceptions.
QString PreviewWindow::SaveAs(const QString& path, const QString& filter) const
{
    // The own format first, then the export filters, each with its file name extension.
    struct FileType
    {
        QString suffix;
        std::function<void(const QString&)> write;
    };
    std::vector<FileType> types { { kPreparedReportSuffix,
        [this](const QString& file) { WritePreparedReport(m_pages, file); } } };
    const std::vector<const ExportFilter*> filters
        = m_exportFilters ? m_exportFilters->Filters() : std::vector<const ExportFilter*> {};
    for (const auto* exporter : filters) {
        // The extension is the part of the mask after its last dot, so "*.pdf" gives "pdf". The
        // exporter is borrowed from the registry and used within this call.
        types.push_back({ exporter->Mask().section(u'.', -1),
            [this, exporter](const QString& file) { exporter->Export(m_pages, file); } });
    }
    // A name whose extension belongs to a file type is saved as that type, whatever type is
    // selected in the dialog.
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& type : types) {
        if (!suffix.isEmpty() && suffix.compare(type.suffix, Qt::CaseInsensitive) == 0) {
            type.write(path);
            return path;
        }
    }
    // Otherwise the selected type decides. The dialog hands its entry back with runs of
    // blanks collapsed, so the entry is known by its mask, which it leaves alone.
    const QString mask = FilterMask(filter);
    for (const auto& type : types) {
        if (!mask.isEmpty() && mask == QStringLiteral("*.") + type.suffix) {
            const QString file = suffix.isEmpty() ? path + u'.' + type.suffix : path;
            type.write(file);
            return file;
        }
    }
    // Reached when neither the extension nor the mask belongs to a known type; nothing has been
    // written by then.
    throw ReportError(WriteFailure { WriteStep::Save, WriteProblem::UnknownFileType, filter, {} });
}

void PreviewWindow::PrintTo(QPrinter& printer) const
{
    PrintPages(printer, m_pages.pages);
}

QString PreviewWindow::HelpText()
{
    return QStringLiteral(
        "Druckvorschau\n\n"
        "Zoom: die Seiten in einem festen Maßstab zeigen, so breit wie das Fenster oder "
        "als ganze Seiten.\n"
        "Öffnen: einen früher gespeicherten Bericht im eigenen Format der Vorschau "
        "(*.lrp) zeigen.\n"
        "Speichern: den Bericht in diesem Format speichern oder exportieren, zum "
        "Beispiel als PDF-Datei.\n"
        "Drucken: den Bericht auf einem im Druckdialog gewählten Drucker drucken.\n"
        "Suchen: einen Text auf den Seiten suchen (%1); Eingabe oder F3 springt zur "
        "nächsten Stelle.\n"
        "Schließen: die Vorschau schließen (Esc).")
        .arg(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText));
}

QString PreviewWindow::StartFolder()
{
    // The game may run from a folder the player cannot write (the installed launcher starts it
    // in the game's data folder), so the dialogs never start in the working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QFileInfo folder(documents);
    // The folder must exist and be writable to be used; otherwise the dialogs start in the home
    // folder.
    if (!documents.isEmpty() && folder.isDir() && folder.isWritable())
        return folder.absoluteFilePath();
    return QDir::homePath();
}

void PreviewWindow::runReportingErrors(const std::function<void()>& step)
{
    // A failed save, export or print is said in German; a file that cannot be opened keeps the
    // loader's English message, as the game's template does.
    try {
        step();
    } catch (const ReportError& e) {
        // An error that carries a write failure gets the German text built from its parts; one
        // without, such as a file that could not be parsed, shows its own message.
        QMessageBox::warning(
            this, kPreviewWord, e.Write() ? GermanText(*e.Write()) : QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        QMessageBox::warning(this, kPreviewWord, QString::fromUtf8(e.what()));
    }
}

void PreviewWindow::openClicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Bericht öffnen"), StartFolder(), kPreparedReportFilter);
    if (path.isEmpty())
        return;
    runReportingErrors([&] { OpenPrepared(path); });
}

void PreviewWindow::saveClicked()
{
    // Goes in as the type selected at first and comes back as the one the player chose, which
    // decides when the file name has no known extension.
    QString filter = kPreparedReportFilter;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Bericht speichern"),
        StartFolder(), SaveFilterList().join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    runReportingErrors([&] { SaveAs(path, filter); });
}

void PreviewWindow::printClicked()
{
    // Guards against a second print run starting while one is still under way.
    if (m_printing)
        return;
    m_printing = true;
    // A shared_ptr calls its deleter even for a null pointer, so the flag is reset on every way
    // out, exceptions included. Declared first of the locals here, it goes last, after the dialog
    // and the printer are gone.
    const std::shared_ptr<void> done(nullptr, [this](void*) { m_printing = false; });
    // Qt's printer support asks the print server with no bound a player would wait for, already
    // when the printer is made: a server that does not answer is asked first, and left out.
    std::optional<WithoutPrintServer> withoutServer;
    bool silent = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        silent = AskPrintServer(kPrintServerBound) == PrintServerState::Silent;
        QApplication::restoreOverrideCursor();
    }
    // Set up before the printer is made and, being declared before it, taken down after the dialog
    // and the printer are destroyed, so it covers their whole lifetime.
    if (silent)
        withoutServer.emplace();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_pages.title);
    // The dialog starts with the paper of the first page; whatever paper and orientation the
    // player picks there, the pages are scaled onto it.
    if (!m_pages.pages.empty())
        printer.setPageLayout(m_pages.pages.front().setup.DeviceLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog counts pages from 1; PrintPages turns the chosen range into indices from 0.
    dialog.setMinMax(1, int(m_pages.pages.size()));
    if (silent) {
        auto* notice = new QLabel(SilentPrintServerNotice(), &dialog);
        notice->setObjectName(QStringLiteral("printServerNotice"));
        notice->setWordWrap(true);
        notice->setContentsMargins(6, 6, 6, 6);
        // The notice goes to the top of the print dialog if its layout is a box; with another kind
        // of layout a message box tells the player before the dialog opens.
        if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout()))
            box->insertWidget(0, notice);
        else
            QMessageBox::information(this, QStringLiteral("Drucken"), notice->text());
    }
    if (dialog.exec() == QDialog::Accepted)
        runReportingErrors([&] { PrintTo(printer); });
}

void PreviewWindow::findClicked()
{
    m_findBar->show();
    m_findEdit->setFocus();
    // Selecting the old text lets the player type a new one over it, while Return still repeats
    // the old search.
    m_findEdit->selectAll();
}

void PreviewWindow::helpClicked()
{
    auto* box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Hilfe"), HelpText(), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("helpBox"));
    // open() returns at once, so the box must outlive this function; it lives on the heap and
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vorlik::report
