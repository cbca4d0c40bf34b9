// F1, the help and manual commands, the info and rules windows and the print command's
// missing template, as the main window starts them.

#include "support/window_fixture.h"

#include "help/helplauncher.h"
#include "help/u_funktionen.h"
#include "widgets/taction.h"
#include "widgets/tmenus.h"

#include <QAction>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace vorlik::testing {
namespace {

// Starts the help, manual, info, rules and print commands in the real main window and checks what
// they would launch, open or report. The recorder behind the fixture collects the requested
// processes and URLs, so the tests read the command lines instead of running a viewer. Setup makes
// an empty temporary directory the current one, so a test decides with putFile whether the help
// file or manual can be found there. Modal windows block their caller, so modalWindowOf closes
// them from a timer and keeps guarded pointers for a later check that they were destroyed.
class HelpWindowsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        // The base setup runs with the temporary directory already current, so relative file names
        // resolve there from the start.
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // Leave the temporary directory before m_dir is destroyed, because its destructor removes
        // the directory.
        QDir::setCurrent(m_oldDir);
    }
    // Creates an empty file, which is enough because the tests depend on its presence and not on
    // its content.
    void putFile(const QString& name)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void pressF1On(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // keyClick delivers the key to the given widget whatever has the focus, so the focus is
        // moved first to make both agree.
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_F1, modifiers);
    }
    // Runs `open` and returns the modal window it showed, closed again by a timer.
    QString modalWindowOf(const std::function<void()>& open)
    {
        QString seen;
        // Queued before open() because that call returns only after the modal window has closed;
        // the timer fires inside the window's own event loop. If no modal window is active then,
        // the result stays empty.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = modal->objectName();
                m_windows << modal;
                modal->close();
            }
        });
        open();
        return seen;
    }

    // References into the recorder, not copies: clearing started empties the recorder's list, and
    // setting startError changes what the recorder holds.
    std::vector<StartedProcess>& started = recorder.started;
    int& startError = recorder.startError;
    std::vector<QUrl>& opened = recorder.opened;
    QList<QPointer<QWidget>> m_windows;

private:
    QTemporaryDir m_dir;
    QString m_oldDir;
};

TEST_F(HelpWindowsTest, F1AsksForTheTopicOfTheFocusedControl)
{
    putFile(QStringLiteral("sudoku.chm"));
    pressF1On(w->cbo_Schwierigkeit);
    pressF1On(w->btn_Pruefen, Qt::ShiftModifier);
    pressF1On(w->btn_Wiederholen);
    pressF1On(w->p_Mitte);
    w->act_Hilfe->Execute();
    ASSERT_EQ(started.size(), 5u);
    // The buttons' own help context is 0, yet F1 on them must give 25, with or without Shift.
    // act_Hilfe gives 1, the window's context, although the action itself carries 27 and the focus
    // was last put on p_Mitte, whose context is 21.
    const QStringList expected[] = { { "--contextid=26", "sudoku.chm" },
        { "--contextid=25", "sudoku.chm" }, { "--contextid=25", "sudoku.chm" },
        { "--contextid=21", "sudoku.chm" }, { "--contextid=1", "sudoku.chm" } };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(started[i].program, QStringLiteral("xchm"));
        EXPECT_EQ(started[i].arguments, expected[i]) << i;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// A menu opened by the mouse or by its access key and left with Escape keeps the menu bar in
// keyboard mode, holding the focus; F1 then still answers for the control that had it, and
// the next Escape leaves the menu bar instead of ending the game.
TEST_F(HelpWindowsTest, F1AfterAMenuLeftWithEscapeAsksForTheFocusedControlsTopic)
{
    putFile(QStringLiteral("sudoku.chm"));
    enum class Open { byClick, byAccessKey };
    // The menu number indexes the menu bar's actions: 0 is Sudoku, opened by Alt+S, and 1 is
    // Hilfe, opened by Alt+H.
    const struct
    {
        const char* name;
        QWidget* control;
        Open open;
        int menu;
        const char* topic;
    } cases[] = {
        { "difficulty box, Sudoku menu clicked", w->cbo_Schwierigkeit, Open::byClick, 0,
            "--contextid=26" },
        { "difficulty box, Alt+H", w->cbo_Schwierigkeit, Open::byAccessKey, 1, "--contextid=26" },
        { "button, Hilfe menu clicked", w->btn_Pruefen, Open::byClick, 1, "--contextid=25" },
        { "button, Alt+S", w->btn_Neu, Open::byAccessKey, 0, "--contextid=25" },
    };
    QMenuBar* bar = w->menuBar();
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and one recorder, so earlier starts are dropped to let each
        // case expect exactly one.
        started.clear();
        c.control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.control->hasFocus(); }));
        QAction* menuAction = bar->actions().at(c.menu);
        QMenu* popup = menuAction->menu();
        ASSERT_NE(popup, nullptr);
        if (c.open == Open::byClick) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
        } else {
            QTest::keyClick(c.control, c.menu == 0 ? Qt::Key_S : Qt::Key_H, Qt::AltModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_F1);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].arguments,
            (QStringList { QString::fromLatin1(c.topic), QStringLiteral("sudoku.chm") }));
        EXPECT_TRUE(w->isVisible()) << "F1 leaves the window open";
        // The next Escape is the menu bar's: it hands the focus back and the game goes on.
        const QPointer<Tw_Sudoku> window(w.get());
        // Escape may close and free the window with its controls, so both are watched through
        // guarded pointers, which turn null instead of dangling.
        const QPointer<QWidget> control(c.control);
        QTest::keyClick(focus, Qt::Key_Escape);
        const bool focusBack = QTest::qWaitFor([&] { return control && control->hasFocus(); });
        if (!window) {
            (void)w.release(); // freed by its own close handler
            FAIL() << "the Escape that leaves the menu bar ended the game";
        }
        // A closed window can still exist until its deferred deletion runs, so a non-null pointer
        // alone does not prove that the game goes on.
        ASSERT_TRUE(window->isVisible()) << "the Escape that leaves the menu bar ended the game";
        EXPECT_TRUE(focusBack);
    }
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HelpWindowsTest, F1WithoutTheHelpFileSaysSoAndStartsNothing)
{
    // No putFile call here, so the directory is empty; the message names context 26, the
    // difficulty box's topic.
    pressF1On(w->cbo_Schwierigkeit);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(
        messages, QStringList { QStringLiteral("Cannot Open Helpfile sudoku.chm Context 26") });
}

TEST_F(HelpWindowsTest, AViewerThatCannotStartIsReportedAndTheWindowGoesOn)
{
    putFile(QStringLiteral("sudoku.chm"));
    startError = 2;
    pressF1On(w->btn_Neu);
    EXPECT_EQ(errors,
        QStringList { QStringLiteral("Failed to execute xchm --contextid=25 sudoku.chm : 2") });
    // Solving the board afterwards shows that the failed start left the window working.
    w->act_Aufloesen->Execute();
    EXPECT_EQ(w->lbl_Pruefergebnis->Caption(), QStringLiteral("Fertig."));
}

TEST_F(HelpWindowsTest, ManualOpensFromTheWorkingDirectory)
{
    w->act_Handbuch->Execute();
    EXPECT_TRUE(opened.empty()) << "no manual here: nothing opens, nothing is said";
    EXPECT_TRUE(messages.isEmpty());
    putFile(QStringLiteral("handbuch.pdf"));
    // The same command now finds the manual, so the file must be looked up at each execution and
    // not once at startup.
    w->act_Handbuch->Execute();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(
        opened[0].toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("handbuch.pdf")));
}

TEST_F(HelpWindowsTest, InfoAndRulesWindowsAreModalAndNewAtEachOpening)
{
    EXPECT_EQ(modalWindowOf([this] { w->act_Info->Execute(); }), QStringLiteral("w_Info"));
    EXPECT_EQ(modalWindowOf([this] { w->act_Info->Execute(); }), QStringLiteral("w_Info"));
    EXPECT_EQ(modalWindowOf([this] { w->mnu_Hilfe_WieGehtSudoku->MenuAction()->trigger(); }),
        QStringLiteral("w_Spielregel"));
    // Deferred deletions may still be pending after the windows close. Sending those events
    // explicitly, for any receiver, completes them before the pointers are checked.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without this count, a window that never appeared would add no pointer and the loop would
    // pass unnoticed.
    ASSERT_EQ(m_windows.size(), 3);
    for (const auto& window : m_windows) {
        EXPECT_TRUE(window.isNull()) << "every window is destroyed after closing";
    }
}

TEST_F(HelpWindowsTest, PrintingWithoutTheTemplateBesideTheProgramReportsItsPath)
{
    // A template in the working directory does not count.
    QFile::copy(QStringLiteral(VORLIK_TEMPLATE_FILE),
        QDir::current().filePath(QStringLiteral("Sudoku.lrf")));
    // Taken before printing so that the last check can show that the failed report left the board
    // unchanged.
    const QString before = boardLine();
    w->act_Drucken->Execute();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Sudoku.lrf");
    EXPECT_EQ(errors,
        QStringList {
            QStringLiteral("Error while loading report: File not found (%1)").arg(path) });
    EXPECT_EQ(boardLine(), before);
}

} // namespace
} // namespace vorlik::testing
