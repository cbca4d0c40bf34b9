// The info window: its texts, its links, the hand pointer, and a fresh modal window at every
// opening that does not read the version again.

#include "help/u_info.h"

#include "config/vorlik_config.h"
#include "help/libbinres.h"
#include "help_test_support.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QTest>

#include <stdexcept>

namespace vorlik::help {
namespace {

// Drives Tw_Info in two ways. Tests that click or type into a window get one from showWindow(),
// which returns while it stays open. Tests of modality, destruction and version reads run
// Tw_Info::Execute through testing::WithModal and check the window in a callback. Both ways hand
// over the fixture's m_services, and the effects are read back from m_opened, m_errors and
// m_recorder. A test that replaces m_recorder.versionSource does so before it opens the window
// that is to show it.
class InfoTest : public testing::HelpFixture
{
protected:
    // The window goes before the base fixture is torn down, because it was built with m_services.
    // Tests that never call showWindow() leave the pointer null, and deleting null does nothing.
    void TearDown() override
    {
        delete m_window;
        HelpFixture::TearDown();
    }
    // A window shown without blocking, so the test can click into it.
    Tw_Info* showWindow()
    {
        m_window = new Tw_Info(m_services);
        m_window->show();
        // EXPECT rather than ASSERT, since a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        return m_window;
    }
    // QPointer turns null when the window is destroyed, so TearDown cannot delete it a second
    // time.
    QPointer<Tw_Info> m_window;
};

TEST_F(InfoTest, ShowsTitleWithMajorAndMinorVersion)
{
    Tw_Info* window = showWindow();
    EXPECT_EQ(window->lbl_Version->text(), QStringLiteral("VORLIK Sudoku 4.1"));
    EXPECT_EQ(window->lbl_Copyright->text(), QString::fromUtf8(config::kCopyright));
    EXPECT_EQ(window->lbl_Kommentar->text(),
        QStringLiteral("Sudoku ist ein Rätsel, das von einem Amerikaner erfunden wurde und in "
                       "Japan sehr populär ist."));
    EXPECT_EQ(window->lbl_Internet->text(), QStringLiteral("VORLIK im Internet:"));
    EXPECT_EQ(window->lbl_InternetLink->text(), QString::fromUtf8(config::kWebAddress));
    EXPECT_EQ(window->lbl_EMail->text(), QStringLiteral("E-Mail:"));
    EXPECT_EQ(window->lbl_EMailLink->text(), QString::fromUtf8(config::kEMailAddress));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(InfoTest, ShowsAnInjectedVersion)
{
    m_recorder.versionSource = [] { return MakeFileVersion(10, 0, 3, 7); };
    EXPECT_EQ(showWindow()->lbl_Version->text(), QStringLiteral("VORLIK Sudoku 10.0"));
}

TEST_F(InfoTest, WindowIsBuiltAsDesigned)
{
    Tw_Info* window = showWindow();
    EXPECT_EQ(window->objectName(), QStringLiteral("w_Info"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(window->size(), QSize(290, 290));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    struct Part
    {
        QWidget* widget;
        const char* name;
        QRect geometry;
    };
    // geometry() is relative to the parent widget, so the rows do not share one origin.
    const Part parts[] = {
        { window->Panel1, "Panel1", { 5, 5, 280, 225 } },
        { window->ProgramIcon, "ProgramIcon", { 2, 2, 276, 87 } },
        { window->Panel2, "Panel2", { 0, 240, 290, 50 } },
        { window->btn_Schliessen, "btn_Schliessen", { 104, 0, 100, 40 } },
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(part.widget->objectName(), QString::fromLatin1(part.name));
        EXPECT_EQ(part.widget->geometry(), part.geometry);
    }
    // The designed 397 x 105 picture, stored with at least two device pixels to each pixel so
    // it stays sharp on a screen of scale 2.
    EXPECT_EQ(window->ProgramIcon->pixmap().deviceIndependentSize().toSize(), QSize(397, 105));
    EXPECT_GE(window->ProgramIcon->pixmap().devicePixelRatio(), 2.0);
    // The 397 x 105 picture has to shrink into a label of 276 x 87; without scaled contents it
    // would be cropped.
    EXPECT_TRUE(window->ProgramIcon->hasScaledContents());
    EXPECT_EQ(window->btn_Schliessen->text(), QStringLiteral("&Schließen"));
    EXPECT_FALSE(window->btn_Schliessen->icon().isNull());

    // The labels start at their designed corners, lie inside the frame and show their
    // whole text; a link too long for its row is shortened on screen only.
    struct Label
    {
        QLabel* label;
        const char* name;
        QPoint corner;
    };
    const Label labels[] = {
        { window->lbl_Version, "lbl_Version", { 8, 104 } },
        { window->lbl_Copyright, "lbl_Copyright", { 8, 120 } },
        { window->lbl_Kommentar, "lbl_Kommentar", { 8, 144 } },
        { window->lbl_Internet, "lbl_Internet", { 8, 184 } },
        { window->lbl_InternetLink, "lbl_InternetLink", { 120, 184 } },
        { window->lbl_EMail, "lbl_EMail", { 8, 200 } },
        { window->lbl_EMailLink, "lbl_EMailLink", { 120, 200 } },
    };
    // The label geometries are compared with this rectangle directly, which works as long as the
    // labels are children of Panel1 and share its coordinates.
    const QRect inside = window->Panel1->contentsRect();
    for (const Label& l : labels) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.label->objectName(), QString::fromLatin1(l.name));
        EXPECT_EQ(l.label->pos(), l.corner);
        EXPECT_TRUE(inside.contains(l.label->geometry()));
        // The height test catches wrapped text that needs more lines than the label has room for.
        // The width test is skipped for a wrapping label, which may well be narrower than its size
        // hint. A label that fails either test must offer a tooltip.
        const bool fits = l.label->heightForWidth(l.label->width()) <= l.label->height()
            && (l.label->wordWrap() || l.label->sizeHint().width() <= l.label->width());
        EXPECT_TRUE(fits || !l.label->toolTip().isEmpty());
    }
    EXPECT_EQ(window->lbl_Kommentar->width(), 265);
    EXPECT_TRUE(window->lbl_Kommentar->wordWrap());
    // The rows must not run into each other.
    EXPECT_LE(window->lbl_Kommentar->geometry().bottom(), window->lbl_Internet->y());
    // right() and bottom() name the last pixel inside a QRect, x + width - 1. With lbl_Internet at
    // x 8 and its link at x 120, the caption may be up to 113 wide: 8 + 113 - 1 = 120.
    EXPECT_LE(window->lbl_Internet->geometry().right(), window->lbl_InternetLink->x());
    EXPECT_LE(window->lbl_EMail->geometry().right(), window->lbl_EMailLink->x());
    EXPECT_LE(window->lbl_Internet->geometry().bottom(), window->lbl_EMail->y());

    for (QLabel* link : { window->lbl_InternetLink, window->lbl_EMailLink }) {
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // pixelSize() is -1 for a font set in points, so this also proves that the size was given
        // in pixels.
        EXPECT_EQ(link->font().pixelSize(), 11);
    }
}

TEST_F(InfoTest, EachLinkLabelOpensItsAddress)
{
    Tw_Info* window = showWindow();
    const QUrl web(QString::fromUtf8(config::kWebAddress));
    const QUrl mail(QStringLiteral("mailto:") + QString::fromUtf8(config::kEMailAddress));
    // The captions count as links too: each opens the same address as the label beside it.
    const std::pair<QLabel*, QUrl> cases[] = {
        { window->lbl_Internet, web },
        { window->lbl_InternetLink, web },
        { window->lbl_EMail, mail },
        { window->lbl_EMailLink, mail },
    };
    for (const auto& [label, url] : cases) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Emptied per label, so that the single entry expected below comes from this click.
        m_opened.clear();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        // Fatal, because the next line indexes the first entry.
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0].toString(QUrl::FullyEncoded), url.toString(QUrl::FullyEncoded));
    }

    // The other texts are no links.
    m_opened.clear();
    for (QLabel* label : { window->lbl_Version, window->lbl_Copyright, window->lbl_Kommentar })
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(InfoTest, LinksAreReachedWithTabAndOpenWithEnter)
{
    Tw_Info* window = showWindow();
    window->activateWindow();
    // Fatal, because focusWidget() is null while no window of the application is active, and the
    // key presses below are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->ProgramIcon->accessibleName(), QStringLiteral("VORLIK Logo"));
    EXPECT_EQ(QApplication::focusWidget(), window->btn_Schliessen) << "Enter closes at first";
    const QUrl web(QString::fromUtf8(config::kWebAddress));
    const QUrl mail(QStringLiteral("mailto:") + QString::fromUtf8(config::kEMailAddress));
    // The order of the rows is the tab order. The first Tab leaves btn_Schliessen, the second
    // leaves lbl_InternetLink, so swapping rows breaks the test. Between them the rows cover both
    // Return and Space.
    const struct
    {
        QLabel* link;
        Qt::Key key;
        QUrl url;
        QString name;
    } cases[] = {
        { window->lbl_InternetLink, Qt::Key_Return, web,
            QStringLiteral("VORLIK im Internet: ") + QString::fromUtf8(config::kWebAddress) },
        { window->lbl_EMailLink, Qt::Key_Space, mail,
            QStringLiteral("E-Mail: ") + QString::fromUtf8(config::kEMailAddress) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), c.link);
        EXPECT_TRUE(c.link->font().underline()) << "the focused link is marked";
        // The accessible name joins caption and address, as the link label's own text is the bare
        // address.
        EXPECT_EQ(c.link->accessibleName(), c.name);
        m_opened.clear();
        QTest::keyClick(c.link, c.key);
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0].toString(QUrl::FullyEncoded), c.url.toString(QUrl::FullyEncoded));
        EXPECT_TRUE(window->isVisible()) << "Enter on a link does not close the window";
    }
}

bool handShown()
{
    // overrideCursor() is null when no override is set, hence the check before shape().
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::PointingHandCursor;
}

TEST_F(InfoTest, HandPointerOnlyOverTheLinks)
{
    Tw_Info* window = showWindow();
    for (QLabel* label : { window->lbl_Internet, window->lbl_InternetLink, window->lbl_EMail,
             window->lbl_EMailLink }) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Starting from a label without a link makes the pointer enter the tested label anew in
        // each round.
        QTest::mouseMove(window->lbl_Version);
        QTest::mouseMove(label, QPoint(3, label->height() / 2));
        EXPECT_TRUE(handShown());
        QTest::mouseMove(window->lbl_Copyright);
        // Stricter than a false handShown(): override cursors form a stack, so a hand set twice
        // and restored once would still be found here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // Closing the window over a link takes the hand back too.
    QTest::mouseMove(window->lbl_EMailLink, QPoint(3, 3));
    // Without the hand showing at this point, the check after closing would pass without proving
    // anything.
    ASSERT_TRUE(handShown());
    window->btn_Schliessen->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(InfoTest, EveryOpeningIsAFreshModalWindowAndTheVersionIsReadOnce)
{
    QPointer<Tw_Info> first;
    const int result = testing::WithModal<Tw_Info>([this] { return Tw_Info::Execute(m_services); },
        [&](Tw_Info* window) {
            // Kept in a QPointer outside the callback, so that the destruction can be seen after
            // Execute has returned.
            first = window;
            EXPECT_TRUE(window->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), window);
            EXPECT_EQ(window->lbl_Version->text(), QStringLiteral("VORLIK Sudoku 4.1"));
            window->btn_Schliessen->click();
        });
    EXPECT_EQ(result, Tw_Info::mrClose);
    // Destroyed once the modal showing has ended.
    EXPECT_TRUE(first.isNull());

    testing::WithModal<Tw_Info>([this] { return Tw_Info::Execute(m_services); },
        [&](Tw_Info* window) {
            EXPECT_EQ(window->lbl_Version->text(), QStringLiteral("VORLIK Sudoku 4.1"));
            // The close box ends it as well.
            window->close();
        });
    // Counts both openings together: the second one showed the version without another read.
    EXPECT_EQ(m_recorder.versionReads, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(InfoTest, EscapeDoesNotCloseTheWindow)
{
    Tw_Info* window = showWindow();
    QTest::keyClick(window, Qt::Key_Escape);
    // Sent to the button as well, since a key press reaches the focused child first and passes to
    // the window when the child does not accept it.
    QTest::keyClick(window->btn_Schliessen, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(InfoTest, WithoutAVersionTheWindowOpensWithoutItsTexts)
{
    // The source throws in place of returning a version. The exception must not escape from
    // Execute; its text is expected in m_errors.
    m_recorder.versionSource
        = []() -> TFileVersion { throw std::runtime_error("Resource 1 not found"); };
    testing::WithModal<Tw_Info>([this] { return Tw_Info::Execute(m_services); },
        [&](Tw_Info* window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->lbl_Version->text().isEmpty());
            EXPECT_TRUE(window->lbl_Copyright->text().isEmpty());
            EXPECT_TRUE(window->lbl_Kommentar->text().isEmpty());
            // The links still work.
            QTest::mouseClick(window->lbl_EMailLink, Qt::LeftButton, {}, QPoint(2, 2));
            window->btn_Schliessen->click();
        });
    // Comparing the whole list also proves that the failure was reported exactly once.
    EXPECT_EQ(m_errors, QStringList { QStringLiteral("Resource 1 not found") });
    EXPECT_EQ(m_opened.size(), 1u);

    // The failed read left nothing behind: the next opening reads again.
    m_recorder.versionSource = BuildFileVersion;
    testing::WithModal<Tw_Info>([this] { return Tw_Info::Execute(m_services); },
        [&](Tw_Info* window) {
            EXPECT_EQ(window->lbl_Version->text(), QStringLiteral("VORLIK Sudoku 4.1"));
        });
    // The failed read counts as the first and the successful one as the second.
    EXPECT_EQ(m_recorder.versionReads, 2);
}

} // namespace
} // namespace vorlik::help
