// The main window: its actions, menu, buttons, shortcuts, Escape and the anchors.

#include "support/window_fixture.h"

#include "app/pictures.h"
#include "widgets/taction.h"
#include "widgets/timagelist.h"
#include "widgets/tmenus.h"
#include "widgets/tstdctrls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace vorlik::testing {
namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, WindowHasItsDesignedFrame)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VORLIK Sudoku"));
    EXPECT_EQ(w->HelpContext(), 1);
    EXPECT_EQ(w->ClientArea()->size(), QSize(468, 570));
    EXPECT_EQ(w->p_Kopf->geometry(), QRect(0, 0, 468, 50));
    EXPECT_EQ(w->p_Fuss->geometry(), QRect(0, 520, 468, 50));
    EXPECT_EQ(w->p_Mitte->geometry(), QRect(0, 50, 468, 470));
    EXPECT_EQ(w->p_Kopf->HelpContext(), 25);
    EXPECT_EQ(w->p_Fuss->HelpContext(), 25);
    EXPECT_EQ(w->p_Mitte->HelpContext(), 21);
    EXPECT_EQ(w->cbo_Schwierigkeit->HelpContext(), 26);
    EXPECT_EQ(w->cbo_Schwierigkeit->geometry(), QRect(10, 21, 86, 23));
    EXPECT_EQ(w->lbl_Pruefergebnis->geometry(), QRect(112, 16, 244, 16));
    EXPECT_EQ(w->btn_Beenden->geometry(), QRect(355, 5, 100, 40));
    EXPECT_EQ(w->cbo_Schwierigkeit->count(), 4);
    EXPECT_EQ(w->cbo_Schwierigkeit->itemText(3), QStringLiteral("sehr schwer"));
    EXPECT_TRUE(w->KeyPreview());
    EXPECT_EQ(w->CancelControl(), w->btn_Beenden);
    // The focus runs through the five buttons, the difficulty box and the board (one stop).
    const QList<QWidget*> chain { w->btn_Neu, w->btn_Wiederholen, w->btn_Loesung,
        w->cbo_Schwierigkeit, w->p_Mitte, w->btn_Pruefen, w->btn_Beenden };
    chain.front()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[i % chain.size()]) << i;
    }
}

// The bounding box of the pixels where two renderings of the same size differ.
QRect differingPixels(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The bounding box of the ink of a text drawn on its own in the font.
QRect inkOf(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage blank(metrics.horizontalAdvance(text) + 20, metrics.height() + 10,
        QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 5 + metrics.ascent(), text);
    painter.end();
    return differingPixels(blank, drawn);
}

// The difficulty box keeps its design size; every level name must show whole in it, not cut
// at the arrow ("sehr schwe"). The text's ink on the rendered box (where it differs from the
// box without text) must be as wide and as tall as the same text drawn on its own in the
// box's label font, and lie in the room for the text.
TEST_F(MainWindowTest, EveryLevelNameShowsWholeInTheDifficultyBox)
{
    TComboBox* box = w->cbo_Schwierigkeit;
    ASSERT_EQ(box->size(), QSize(86, 23));
    const auto render = [box] {
        return box->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (int index = 0; index < box->count(); ++index) {
        const QString name = box->itemText(index);
        SCOPED_TRACE(name.toStdString());
        box->setCurrentIndex(index);
        const QImage withText = render();
        box->setItemText(index, QString());
        const QImage withoutText = render();
        box->setItemText(index, name);

        const QRect ink = differingPixels(withoutText, withText);
        const QRect expected = inkOf(name, box->LabelFont());
        ASSERT_FALSE(ink.isEmpty());
        // Both measures: a cut text in a larger font may be as wide as the whole text in the
        // fitted one, but not as tall.
        EXPECT_NEAR(ink.width(), expected.width(), 1) << "the text is cut";
        EXPECT_EQ(ink.height(), expected.height()) << "the text is not in the box's label font";
        EXPECT_GE(ink.left(), box->LabelRect().left());
        EXPECT_LE(ink.right(), box->LabelRect().right()) << "the text runs under the arrow";
        // Fitted, the text stays readable.
        EXPECT_GE(QFontInfo(box->LabelFont()).pixelSize(), 8)
            << "the box's own font: " << QFontInfo(box->font()).pixelSize() << " px";
    }
    box->setCurrentIndex(1);
}

TEST_F(MainWindowTest, ActionsCarryTheirData)
{
    const struct
    {
        TAction* action;
        const char* caption;
        const char* hint;
        int image;
        int shortCut;
        int help;
    } expected[] = {
        { w->act_Beenden, "Be&enden", "Beendet das Programm.", 0, 16453, 25 },
        { w->act_Pruefen, "&Prüfen", "Prüft die eingetragenen Zahlen auf Richtigkeit.", 7, 16464,
            25 },
        { w->act_Aufloesen, "&Aufloesen", "Zeigt die richtige Lösung an.", 1, 16449, 25 },
        { w->act_Spiel_Wiederholen, "&Wiederholen", "Startet das gerade gespielte Spiel neu.", 9,
            16471, 25 },
        { w->act_Spiel_Neu, "&Neues Spiel", "Generiert ein neues Spiel.", 8, 16462, 25 },
        { w->act_Felder_Leeren, "&Felder leeren",
            "Eingabefelder leeren um selber Zahlen einzugeben.", 6, 16454, 27 },
        { w->act_Drucken, "&Drucken",
            "Generiert einen Report um das angezeigte Sudoku auszudrucken.", 2, 16452, 27 },
        { w->act_Info, "&Info", "Informationen zur Programmversion.", 5, 16457, 27 },
        { w->act_Hilfe, "&Hilfe", "Öffnet die Hilfe-Anwendung.", 4, 16456, 27 },
        { w->act_Handbuch, "Hand&buch", "Startet die Dokumentation zum Programm.", 3, 16450, 27 },
        { w->act_Wie_Geht_Sudoku, "&Wie geht Sudoku",
            "Zeigt ein Fenster mit den Regel eines Sudoku.", 4, 16471, 27 },
    };
    ASSERT_EQ(w->ActionList1->ActionCount(), 11);
    for (int i = 0; i < 11; ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(w->ActionList1->Actions(i), e.action) << "list order";
        EXPECT_EQ(e.action->Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.action->Hint(), QString::fromUtf8(e.hint));
        EXPECT_EQ(e.action->ImageIndex(), e.image);
        EXPECT_EQ(e.action->ShortCut(), e.shortCut);
        EXPECT_EQ(e.action->HelpContext(), e.help);
        EXPECT_EQ(e.action->Category(), QStringLiteral("Menue"));
        EXPECT_TRUE(e.action->Enabled());
        EXPECT_TRUE(e.action->Visible());
        EXPECT_TRUE(e.action->OnExecute);
    }
    EXPECT_EQ(w->ImageList_24->Count(), 10);
    EXPECT_EQ(w->ImageList_16->Count(), 10);
    EXPECT_EQ(w->ImageList_24->Picture(0).size(), QSize(24, 24));
    EXPECT_EQ(w->ImageList_16->Picture(9).size(), QSize(16, 16));
}

TEST_F(MainWindowTest, ButtonsAndMenuItemsShowTheirActions)
{
    const std::pair<TBitBtn*, TAction*> buttons[] = {
        { w->btn_Neu, w->act_Spiel_Neu },
        { w->btn_Wiederholen, w->act_Spiel_Wiederholen },
        { w->btn_Loesung, w->act_Aufloesen },
        { w->btn_Pruefen, w->act_Pruefen },
        { w->btn_Beenden, w->act_Beenden },
    };
    for (const auto& [button, action] : buttons) {
        SCOPED_TRACE(button->Name().toStdString());
        EXPECT_EQ(button->Action(), action);
        EXPECT_EQ(button->text(), action->Caption());
        EXPECT_EQ(button->toolTip(), action->Hint());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->HelpContext(), 0);
    }
    const QStringList sudokuItems { "mnu_Sudoku_Neu", "mnu_Sudoku_SpielWiederholen",
        "mnu_Sudoku_Loesen", "mnu_Sudoku_Pruefen", "mnu_Sudoku_FelderLeeren", "N1",
        "mnu_Sudoku_Drucken", "N2", "mnu_Sudoku_Beenden" };
    const QStringList hilfeItems { "mnu_Hilfe_WieGehtSudoku", "mnu_Hilfe_Handbuch",
        "mnu_Hilfe_Hilfe", "N3", "mnu_Hilfe_Info" };
    ASSERT_EQ(w->mnu_Main->Count(), 2);
    for (const auto& [menu, names] : { std::pair { w->mnu_Main_Sudoku, sudokuItems },
             std::pair { w->mnu_Main_Hilfe, hilfeItems } }) {
        EXPECT_EQ(menu->HelpContext(), 27);
        ASSERT_EQ(menu->Count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(menu->Items(i)->Name(), names[i]);
            EXPECT_EQ(menu->Items(i)->IsSeparator(), names[i].startsWith(QLatin1Char('N')));
        }
    }
    EXPECT_EQ(w->mnu_Main_Sudoku->Caption(), QStringLiteral("&Sudoku"));
    EXPECT_EQ(w->mnu_Main_Hilfe->Caption(), QStringLiteral("&Hilfe"));
    // Both items with Ctrl+W show it.
    EXPECT_TRUE(
        w->mnu_Hilfe_WieGehtSudoku->MenuAction()->text().endsWith(QStringLiteral("\tStrg+W")));
    EXPECT_TRUE(
        w->mnu_Sudoku_SpielWiederholen->MenuAction()->text().endsWith(QStringLiteral("\tStrg+W")));
}

// A screen reader hears each menu item by its caption, and its shortcut as the item's
// accelerator, named the German way.
TEST_F(MainWindowTest, MenuItemsNameTheirShortcutAsAcceleratorInGerman)
{
    ASSERT_TRUE(widgets::Application()->QtCatalogueLoaded())
        << "Qt's German catalogue (qt6-translations-l10n) is not installed";
    const struct
    {
        TMenuItem* item;
        const char* name;
        const char* accelerator;
    } cases[] = {
        { w->mnu_Sudoku_Neu, "Neues Spiel", "Strg+N" },
        { w->mnu_Sudoku_SpielWiederholen, "Wiederholen", "Strg+W" },
        { w->mnu_Sudoku_Loesen, "Aufloesen", "Strg+A" },
        { w->mnu_Sudoku_Pruefen, "Prüfen", "Strg+P" },
        { w->mnu_Sudoku_FelderLeeren, "Felder leeren", "Strg+F" },
        { w->mnu_Sudoku_Drucken, "Drucken", "Strg+D" },
        { w->mnu_Sudoku_Beenden, "Beenden", "Strg+E" },
        { w->mnu_Hilfe_WieGehtSudoku, "Wie geht Sudoku", "Strg+W" },
        { w->mnu_Hilfe_Handbuch, "Handbuch", "Strg+B" },
        { w->mnu_Hilfe_Hilfe, "Hilfe", "Strg+H" },
        { w->mnu_Hilfe_Info, "Info", "Strg+I" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(c.item->MenuAction());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(item->text(QAccessible::Accelerator), QString::fromUtf8(c.accelerator));
        QAccessibleActionInterface* actions = item->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_FALSE(actions->actionNames().isEmpty());
        EXPECT_EQ(actions->keyBindingsForAction(actions->actionNames().front()),
            QStringList { QStringLiteral(";;") + QString::fromUtf8(c.accelerator) });
        EXPECT_EQ(item->parent()->object(), c.item->MenuAction()->parent());
    }
    // Pressing the item through the screen reader runs the command, once.
    QAccessibleInterface* neu
        = QAccessible::queryAccessibleInterface(w->mnu_Sudoku_Neu->MenuAction());
    neu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(boardLine().count(QLatin1Char('.')), 81 - 31);
}

// The buttons' and menu items' pictures are drawn for the screen's scale, not blown up: at
// 1.5 and 2 the icon gives a drawing with as many device pixels, and at 1 the picture is the
// same as before.
TEST_F(MainWindowTest, PicturesAreDrawnSharpAtEveryScale)
{
    for (int index = 0; index < kPictureCount; ++index) {
        SCOPED_TRACE(index);
        const QIcon icon = w->ImageList_24->Icon(index);
        EXPECT_EQ(
            icon.pixmap(QSize(24, 24), 1.0).toImage(), w->ImageList_24->Picture(index).toImage());
        for (const qreal scale : { 1.5, 2.0 }) {
            const QPixmap shown = icon.pixmap(QSize(24, 24), scale);
            EXPECT_EQ(shown.size(), QSize(24, 24) * scale);
            EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                PaintPicture(index, 24, scale)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied));
            // A blown-up 24-pixel picture would look different from the drawing.
            EXPECT_NE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                w->ImageList_24->Picture(index)
                    .toImage()
                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
    EXPECT_EQ(w->btn_Neu->icon().pixmap(QSize(24, 24), 2.0).size(), QSize(48, 48));
}

// A desktop that hands the window its own, wider font (qt6ct does) must not cut anything in
// the fixed-size header: the label grows up to the first button, the buttons' captions shrink
// only as far as needed.
TEST_F(MainWindowTest, HeaderTextsStayWholeInTheDesktopsFont)
{
    const QFont designed = QApplication::font();
    for (const int pixels : { 12, 13, 16, 20 }) {
        SCOPED_TRACE(pixels);
        QFont desktop(QStringLiteral("DejaVu Sans"));
        desktop.setPixelSize(pixels);
        QApplication::setFont(desktop);
        QCoreApplication::processEvents();
        TLabel* label = w->lbl_Schwierigkeit;
        EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(desktop).family());
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->geometry().right(), w->btn_Neu->x() - 5);
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        for (TBitBtn* button :
            { w->btn_Neu, w->btn_Wiederholen, w->btn_Loesung, w->btn_Pruefen, w->btn_Beenden }) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_EQ(button->size(), QSize(100, 40));
            EXPECT_TRUE(button->CaptionFits(button->CaptionFont()));
            EXPECT_GE(QFontInfo(button->CaptionFont()).pixelSize(), 8);
        }
    }
    QApplication::setFont(designed);
    QCoreApplication::processEvents();
    // In the game's own font nothing shrinks.
    EXPECT_EQ(QFontInfo(w->lbl_Schwierigkeit->font()).pixelSize(), QFontInfo(designed).pixelSize());
    EXPECT_EQ(QFontInfo(w->btn_Neu->CaptionFont()).pixelSize(), QFontInfo(designed).pixelSize());
}

TEST_F(MainWindowTest, CtrlWRepeatsTheGameAndOpensNoWindow)
{
    zahl(1, 1)->SetCaption(QStringLiteral("5"));
    w->lbl_Pruefergebnis->SetCaption(QStringLiteral("Fertig."));
    // Should a modal window open, close it again so the test fails instead of hanging.
    QStringList opened;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened << modal->objectName();
            modal->close();
        }
    });
    guard.start(50);
    w->btn_Neu->setFocus();
    QTest::keyClick(w->btn_Neu, Qt::Key_W, Qt::ControlModifier);
    QTest::qWait(150);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    EXPECT_EQ(zahl(1, 1)->Caption(), QString()) << "repeat before any game empties the board";
    EXPECT_EQ(w->lbl_Pruefergebnis->Caption(), QString());
}

TEST_F(MainWindowTest, EscapeClosesAndFreesTheWindow)
{
    QPointer<Tw_Sudoku> window(w.get());
    w->cbo_Schwierigkeit->setFocus();
    QTest::keyClick(w->cbo_Schwierigkeit, Qt::Key_Escape, Qt::ShiftModifier);
    ASSERT_TRUE(window->isVisible()) << "Escape with a modifier does not press the button";
    w->btn_Neu->setFocus();
    QTest::keyClick(w->btn_Neu, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    QTRY_VERIFY(window.isNull());
    (void)w.release(); // freed by its own close handler
}

TEST_F(MainWindowTest, WideningMovesAnchoredControlsOnly)
{
    const QRect combo = w->cbo_Schwierigkeit->geometry();
    const QRect beenden = w->btn_Beenden->geometry();
    const QRect status = w->lbl_Pruefergebnis->geometry();
    const QRect neu = w->btn_Neu->geometry();
    const QRect block = w->findChild<QWidget*>(QStringLiteral("p_9"))->geometry();
    w->resize(w->width() + 100, w->height());
    QTRY_COMPARE(w->ClientArea()->width(), 568);
    EXPECT_EQ(w->cbo_Schwierigkeit->geometry(), combo.translated(100, 0));
    EXPECT_EQ(w->btn_Beenden->geometry(), beenden.translated(100, 0));
    EXPECT_EQ(w->lbl_Pruefergebnis->geometry(), status.adjusted(0, 0, 100, 0));
    EXPECT_EQ(w->btn_Neu->geometry(), neu);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("p_9"))->geometry(), block);
    EXPECT_EQ(w->p_Mitte->pos(), QPoint(0, 50));
}

} // namespace
} // namespace vorlik::testing
