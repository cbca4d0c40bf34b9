// The keyboard on the board: the cursor, its frame, and what each key does to a cell, driven
// with real key events through the main window.

#include "support/window_fixture.h"

#include "board/spielfeld.h"

#include <QFocusFrame>

namespace vorlik::testing {
namespace {

using widgets::clRed;

class KeyboardTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Tab from the difficulty box reaches the board, as the player does it.
        w->cbo_Schwierigkeit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->cbo_Schwierigkeit, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->p_Mitte);
    }

    // Sends to the widget focused at the moment of the call, so after Tab or a click the next key
    // goes to the new owner of the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // Works from any starting cell because the cursor stops at the edges: Home reaches column 1,
    // nine Ups are enough for row 1, then I - 1 Downs and J - 1 Rights follow, for (3, 8) two and
    // seven. The board must have the focus, or the keys go elsewhere.
    void moveTo(int I, int J)
    {
        key(Qt::Key_Home);
        for (int i = 0; i < 9; ++i) {
            key(Qt::Key_Up);
        }
        for (int i = 1; i < I; ++i) {
            key(Qt::Key_Down);
        }
        for (int j = 1; j < J; ++j) {
            key(Qt::Key_Right);
        }
    }
    // Row in x and column in y: a board position packed into a QPoint, not a pixel coordinate.
    QPoint cursor() const { return { w->p_Mitte->AktZeile(), w->p_Mitte->AktSpalte() }; }
    // The marks of a cell as they show, "1234 6789" for a struck 5.
    QString marks(int I, int J) const
    {
        QString shown;
        for (int k = 1; k <= 9; ++k) {
            const QString caption = mark(I, J, k)->Caption();
            // A struck mark has an empty caption; a blank in its place keeps the string nine
            // characters long, so position k - 1 stands for mark k.
            shown += caption.isEmpty() ? QStringLiteral(" ") : caption;
        }
        return shown;
    }
    QFocusFrame* frame() const
    {
        return w->ClientArea()->findChild<QFocusFrame*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(KeyboardTest, ArrowsHomeAndEndMoveTheCursorAndStopAtTheEdges)
{
    EXPECT_EQ(cursor(), QPoint(1, 1)) << "row 1, column 1 the first time";
    // The steps build on each other, each starting where the last one ended. Of the 12 Downs from
    // row 1, eight reach row 9 and the other four must do nothing; of the nine Rights from column
    // 4, five count.
    const struct
    {
        Qt::Key key;
        int times;
        QPoint at;
    } steps[] = { { Qt::Key_Left, 1, { 1, 1 } }, { Qt::Key_Up, 1, { 1, 1 } },
        { Qt::Key_Right, 3, { 1, 4 } }, { Qt::Key_Down, 12, { 9, 4 } },
        { Qt::Key_Right, 9, { 9, 9 } }, { Qt::Key_Home, 1, { 9, 1 } }, { Qt::Key_End, 1, { 9, 9 } },
        { Qt::Key_Up, 4, { 5, 9 } }, { Qt::Key_Left, 2, { 5, 7 } } };
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            key(step.key);
        }
        EXPECT_EQ(cursor(), step.at) << step.key;
    }
    // The keypad's arrows (Num Lock off) move as well.
    key(Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(cursor(), QPoint(6, 7));
}

TEST_F(KeyboardTest, FrameSitsOnTheCursorCellWhileTheBoardHasTheFocus)
{
    moveTo(4, 6);
    ASSERT_NE(frame(), nullptr);
    QWidget* cell = w->p_Mitte->Zelle(4, 6);
    EXPECT_TRUE(frame()->isVisible());
    // The frame is a child of the client area, not of the board, so the cell's corner is
    // translated into client area coordinates before comparing.
    EXPECT_EQ(frame()->geometry(), QRect(cell->mapTo(w->ClientArea(), QPoint(0, 0)), cell->size()));
    EXPECT_TRUE(frame()->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "clicks go through the frame to the cell";

    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->btn_Pruefen);
    EXPECT_FALSE(frame()->isVisible());

    // A click on a cell gives the board the focus and puts the cursor there.
    click(zahl(7, 2));
    EXPECT_EQ(QApplication::focusWidget(), w->p_Mitte);
    EXPECT_EQ(cursor(), QPoint(7, 2));
    EXPECT_TRUE(frame()->isVisible());
    // Back on the board later, the cursor is where it was left.
    w->btn_Neu->setFocus(Qt::TabFocusReason);
    w->p_Mitte->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(cursor(), QPoint(7, 2));
}

enum class Start { closedEmpty, closedDigit, openStruck6, given, undetermined };

// A starting state, one key press and the state expected after it. openAfter means that the value
// panel is hidden, caption is that panel's text, and marks has the nine-character form returned by
// marks().
struct KeyCase
{
    const char* what;
    Start start;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool openAfter;
    const char* caption;
    const char* marks;
};

TEST_F(KeyboardTest, KeysDoWhatTheMouseDoesOnEditableCellsOnly)
{
    // Writing a digit restores that digit's own mark and leaves the others: with 6 struck, key 6
    // ends with 123456789 but key 2 with 12345 789. Ctrl+digit toggles a mark instead and opens a
    // closed cell first. Delete opens a cell that held a digit, but leaves a closed empty one
    // closed.
    const KeyCase cases[] = {
        { "digit writes", Start::closedEmpty, Qt::Key_5, {}, false, "5", "123456789" },
        { "digit replaces", Start::closedDigit, Qt::Key_7, {}, false, "7", "123456789" },
        { "digit on a struck mark", Start::openStruck6, Qt::Key_6, {}, false, "6", "123456789" },
        { "other digit keeps the struck mark", Start::openStruck6, Qt::Key_2, {}, false, "2",
            "12345 789" },
        { "keypad digit", Start::closedEmpty, Qt::Key_3, Qt::KeypadModifier, false, "3",
            "123456789" },
        { "Delete erases", Start::closedDigit, Qt::Key_Delete, {}, true, "", "123456789" },
        { "Backspace erases", Start::closedDigit, Qt::Key_Backspace, {}, true, "", "123456789" },
        { "Delete on an empty cell", Start::closedEmpty, Qt::Key_Delete, {}, false, "",
            "123456789" },
        { "Space opens", Start::closedEmpty, Qt::Key_Space, {}, true, "", "123456789" },
        { "Enter opens and erases", Start::closedDigit, Qt::Key_Enter, Qt::KeypadModifier, true, "",
            "123456789" },
        { "Return closes", Start::openStruck6, Qt::Key_Return, {}, false, "", "12345 789" },
        { "Ctrl+digit strikes", Start::closedEmpty, Qt::Key_2, Qt::ControlModifier, true, "",
            "1 3456789" },
        { "Ctrl+digit restores", Start::openStruck6, Qt::Key_6, Qt::ControlModifier, true, "",
            "123456789" },
        { "given: digit", Start::given, Qt::Key_5, {}, false, "8", "123456789" },
        { "given: Delete", Start::given, Qt::Key_Delete, {}, false, "8", "123456789" },
        { "given: Space", Start::given, Qt::Key_Space, {}, false, "8", "123456789" },
        { "given: Ctrl+digit", Start::given, Qt::Key_1, Qt::ControlModifier, false, "8",
            "123456789" },
        { "X: digit", Start::undetermined, Qt::Key_5, {}, false, "X", "123456789" },
        { "X: Delete", Start::undetermined, Qt::Key_Delete, {}, false, "X", "123456789" },
        { "X: Enter", Start::undetermined, Qt::Key_Return, {}, false, "X", "123456789" },
        { "Shift+digit", Start::closedDigit, Qt::Key_5, Qt::ShiftModifier, false, "4",
            "123456789" },
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one window, so each starts from a reset: InitFelder clears the digit and
        // gives back the handler that a given case removed, InitHilfszahlen closes the cell and
        // restores struck marks.
        w->InitFelder();
        w->InitHilfszahlen();
        TPanel* z = zahl(3, 8);
        switch (c.start) {
        case Start::closedEmpty:
            break;
        case Start::closedDigit:
            z->SetCaption(QStringLiteral("4"));
            break;
        case Start::openStruck6:
            doubleClick(z);
            click(mark(3, 8, 6));
            break;
        case Start::given:
            z->SetCaption(QStringLiteral("8"));
            z->OnDblClick = {};
            break;
        case Start::undetermined:
            // Unlike a given, this cell keeps its double-click handler; it differs from
            // closedDigit only in its caption, so the keys must refuse it because of the X.
            z->SetCaption(QStringLiteral("X"));
            break;
        }
        // Puts the focus on the board before moveTo, whose keys go to whichever widget has it. The
        // cursor then travels over other cells to (3, 8), which must not change the prepared
        // state.
        w->p_Mitte->setFocus(Qt::TabFocusReason);
        moveTo(3, 8);
        key(c.key, c.mods);
        EXPECT_EQ(!z->Visible(), c.openAfter);
        EXPECT_EQ(z->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(marks(3, 8), QString::fromLatin1(c.marks));
        EXPECT_EQ(QApplication::focusWidget(), w->p_Mitte);
    }
}

TEST_F(KeyboardTest, AWrittenDigitClearsTheRedMarkOfItsCellOnly)
{
    zahl(2, 2)->SetColor(clRed);
    zahl(2, 3)->SetColor(clRed);
    moveTo(2, 2);
    key(Qt::Key_9);
    EXPECT_EQ(zahl(2, 2)->Caption(), QStringLiteral("9"));
    EXPECT_EQ(zahl(2, 2)->Color(), widgets::clWindow);
    EXPECT_EQ(zahl(2, 3)->Color(), clRed);
}

TEST_F(KeyboardTest, WindowShortcutsStillWorkWhileTheBoardHasTheFocus)
{
    moveTo(1, 1);
    key(Qt::Key_5);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(
        w->lbl_Pruefergebnis->Caption(), QStringLiteral("Es sind nicht alle Zellen ausgefüllt!"));
    key(Qt::Key_N, Qt::ControlModifier);
    int givens = 0;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            givens += w->p_Mitte->IstVorgabe(I, J);
        }
    }
    EXPECT_GT(givens, 16) << "Ctrl+N made a new game";
    EXPECT_EQ(QApplication::focusWidget(), w->p_Mitte);
    // Escape ends the game from the board as from anywhere else.
    QPointer<Tw_Sudoku> window(w.get());
    // The window may be destroyed only once the event loop runs, so QTRY_VERIFY keeps processing
    // events until the QPointer turns null. After that w must give up its pointer, or it would
    // delete the window a second time; if the wait fails, the test returns early and w still owns
    // it.
    key(Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    (void)w.release();
}

TEST_F(KeyboardTest, AWholeGameByKeyboardEndsInBravo)
{
    key(Qt::Key_N, Qt::ControlModifier);
    // The solution, from the solve command on a copy of the givens.
    QString givens;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            // Same form as boardLine(), row by row with a dot for an empty cell, so that the two
            // can be compared later.
            givens += w->p_Mitte->IstVorgabe(I, J) ? zahl(I, J)->Caption() : QStringLiteral(".");
        }
    }
    // The solution is read off the solved board, which SpielWiederholen then returns to its givens
    // so that the game can be played.
    w->Aufloesen();
    const QString solution = boardLine();
    ASSERT_FALSE(solution.contains(u'.'));
    w->SpielWiederholen();
    ASSERT_EQ(boardLine(), givens);

    w->p_Mitte->setFocus(Qt::TabFocusReason);
    moveTo(1, 1);
    bool markedOnce = false;
    bool erasedOnce = false;
    for (int I = 1; I <= 9; ++I) {
        key(Qt::Key_Home);
        for (int J = 1; J <= 9; ++J) {
            if (J > 1) {
                // The move comes before the test for a given, because the cursor has to cross
                // givens as well, or it would fall behind J.
                key(Qt::Key_Right);
            }
            if (w->p_Mitte->IstVorgabe(I, J)) {
                continue;
            }
            const int digit = solution.at(9 * (I - 1) + (J - 1)).digitValue();
            if (!markedOnce) {
                key(static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
                ASSERT_EQ(mark(I, J, digit)->Caption(), QString());
                markedOnce = true;
            }
            if (!erasedOnce) {
                // Writes a wrong digit on purpose: digit % 9 + 1 is the next one, with 9 wrapping
                // to 1, so it stays within 1 to 9 and never equals digit. Delete leaves the cell
                // open, and the right digit below closes it.
                key(static_cast<Qt::Key>(Qt::Key_0 + (digit % 9) + 1));
                key(Qt::Key_Delete);
                ASSERT_EQ(zahl(I, J)->Caption(), QString());
                erasedOnce = true;
            }
            key(static_cast<Qt::Key>(Qt::Key_0 + digit));
        }
        key(Qt::Key_Down);
    }
    EXPECT_EQ(boardLine(), solution);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(w->lbl_Pruefergebnis->Caption(), QStringLiteral("Bravo, alles richtig!"));
}

} // namespace
} // namespace vorlik::testing
