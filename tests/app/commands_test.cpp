// The game commands and the check, driven through the main window.

#include "support/window_fixture.h"

#include "widgets/taction.h"
#include "widgets/tmenus.h"

#include <QAction>

namespace vorlik::testing {
namespace {

using widgets::clBlue;
using widgets::clBtnShadow;
using widgets::clRed;
using widgets::clWindow;
using widgets::clWindowText;

// A complete, valid grid.
const QString kSolution = QStringLiteral(
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179");

// Drives the commands through the window and reads the outcome off its panels. Board lines and
// masks have 81 characters, row by row from 0: position p is row p / 9 + 1, column p % 9 + 1, so
// 40 is (5,5) and 72 is (9,1). A dot in a board line is an empty cell.
class CommandsTest : public WindowTest
{
protected:
    void newGame(int level)
    {
        // The command takes its level from the list, so the entry has to be set first; the
        // position is the level, 0 to 3.
        w->cbo_Schwierigkeit->SetItemIndex(level);
        w->act_Spiel_Neu->Execute();
    }
    // Goes by behaviour, not colour: a cell that the player may open has a double-click handler, a
    // given has none.
    bool isGiven(int I, int J) const { return !zahl(I, J)->OnDblClick; }
    // Covers the whole board, so a comparison also fails on a red cell that nobody expected.
    QString redMask() const
    {
        QString mask;
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                mask += zahl(I, J)->Color() == clRed ? QLatin1Char('#') : QLatin1Char('.');
            }
        }
        return mask;
    }
    QString status() const { return w->lbl_Pruefergebnis->Caption(); }
};

TEST_F(CommandsTest, NewGameAtLeichtShowsBlueGivensAndEditableCells)
{
    // Leftovers of an earlier check, a result text and a red cell, which the new game has to clear
    // away.
    w->lbl_Pruefergebnis->SetCaption(QStringLiteral("Fertig."));
    zahl(1, 1)->SetColor(clRed);
    newGame(0);
    int givens = 0;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(I).arg(J).toStdString());
            TPanel* z = zahl(I, J);
            // Odd blocks have the window colour and even ones the shadow colour; this also proves
            // that the red of (1,1) is gone.
            EXPECT_EQ(z->Color(), blockOf(I, J) % 2 ? clWindow : clBtnShadow);
            EXPECT_EQ(z->Caption(), w->DoneAr[I][J] ? QString::number(w->DoneAr[I][J]) : QString());
            if (isGiven(I, J)) {
                ++givens;
                EXPECT_EQ(z->FontColor(), clBlue);
                for (int k = 1; k <= 9; ++k) {
                    EXPECT_FALSE(mark(I, J, k)->isEnabled());
                }
            } else {
                EXPECT_EQ(z->Caption(), QString());
                EXPECT_EQ(z->FontColor(), clWindowText);
                EXPECT_TRUE(mark(I, J, 1)->isEnabled());
            }
        }
    }
    // The exact number for level 0. The count also shows that the loop met both kinds of cell, 35
    // givens and 46 empty ones.
    EXPECT_EQ(givens, 35);
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(w->Schwierigkeitsgrad(), "leicht");

    // A given does not open; an empty cell does.
    for (int p = 0; p < 81; ++p) {
        const int I = p / 9 + 1, J = p % 9 + 1;
        if (isGiven(I, J)) {
            doubleClick(zahl(I, J));
            EXPECT_TRUE(zahl(I, J)->Visible());
            break;
        }
    }
    for (int p = 0; p < 81; ++p) {
        const int I = p / 9 + 1, J = p % 9 + 1;
        if (!isGiven(I, J)) {
            doubleClick(zahl(I, J));
            EXPECT_FALSE(zahl(I, J)->Visible());
            break;
        }
    }
}

TEST_F(CommandsTest, NewGameRunsOnceFromMenuButtonAndShortcut)
{
    // The engine part of the window, copied with its random generator, predicts the next game.
    const auto predicted = [this] {
        // Copies only the engine part out of the window. Generating on the copy moves the copy's
        // random generator on and leaves the window's where it was, so the window must come to the
        // same puzzle next.
        TSudokuEngine copy = *w;
        copy.GeneratePuzzle(w->cbo_Schwierigkeit->ItemIndex());
        return copy.SaveAr;
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        { "menu", [this] { w->mnu_Sudoku_Neu->MenuAction()->trigger(); } },
        { "button", [this] { click(w->btn_Neu); } },
        { "Ctrl+N",
            [this] {
                // The focus is put on another button, so the shortcut has to work from there and
                // not through btn_Neu.
                w->btn_Pruefen->setFocus();
                QTest::keyClick(w->btn_Pruefen, Qt::Key_N, Qt::ControlModifier);
            } },
    };
    for (const auto& [name, run] : ways) {
        SCOPED_TRACE(name);
        // Has to be taken before run(), and anew for each way, because every game moves the
        // generator on. A command that fired twice would leave the second game in SaveAr and fail
        // the comparison.
        const TSaveAr expected = predicted();
        run();
        EXPECT_EQ(w->SaveAr, expected) << "exactly one game is generated";
    }
}

TEST_F(CommandsTest, RepeatRestoresTheGivensOnly)
{
    newGame(1);
    const QString puzzle = boardLine();
    // 0 means not found yet, as rows and columns count from 1; the loop stops at the first cell
    // that is not a given.
    int I0 = 0, J0 = 0;
    for (int p = 0; p < 81 && !I0; ++p) {
        if (!isGiven(p / 9 + 1, p % 9 + 1)) {
            I0 = p / 9 + 1;
            J0 = p % 9 + 1;
        }
    }
    // Leaves every kind of trace for the command to remove: a digit entered by the player, a check
    // result, a red cell, and below an open cell with a struck mark.
    doubleClick(zahl(I0, J0));
    doubleClick(mark(I0, J0, 4));
    w->act_Pruefen->Execute();
    zahl(1, 1)->SetColor(clRed);
    doubleClick(zahl(I0, J0)); // leave it open with a struck mark
    click(mark(I0, J0, 2));

    w->act_Spiel_Wiederholen->Execute();
    EXPECT_EQ(boardLine(), puzzle);
    EXPECT_EQ(status(), QString());
    EXPECT_TRUE(zahl(I0, J0)->Visible());
    // The struck mark has its digit back, and the checks below show that the cell is again an
    // ordinary one the player can open.
    EXPECT_EQ(mark(I0, J0, 2)->Caption(), QStringLiteral("2"));
    EXPECT_EQ(zahl(1, 1)->Color(), clWindow);
    EXPECT_EQ(zahl(I0, J0)->FontColor(), clWindowText);
    EXPECT_TRUE(zahl(I0, J0)->OnDblClick);
}

TEST_F(CommandsTest, RepeatBeforeAnyGameLeavesTheBoardEmpty)
{
    // The board is filled without a game having been generated, so there are no givens to go back
    // to and all 81 cells end up empty.
    setBoard(kSolution);
    w->act_Spiel_Wiederholen->Execute();
    EXPECT_EQ(boardLine(), QString(81, QLatin1Char('.')));
}

TEST_F(CommandsTest, ClearThenRepeatBringsTheLastPuzzleBack)
{
    newGame(2);
    const QString puzzle = boardLine();
    // Clearing empties the cells but must not forget the stored puzzle, which the next command
    // brings back.
    w->act_Felder_Leeren->Execute();
    EXPECT_EQ(boardLine(), QString(81, QLatin1Char('.')));
    w->act_Spiel_Wiederholen->Execute();
    EXPECT_EQ(boardLine(), puzzle);
    // Takes in the empty cells too: after a new game they have the normal text colour, here they
    // are blue like the givens.
    for (int p = 0; p < 81; ++p) {
        const int I = p / 9 + 1, J = p % 9 + 1;
        EXPECT_EQ(zahl(I, J)->FontColor(), clBlue) << "clear made every digit blue";
    }
}

TEST_F(CommandsTest, SolveFillsAGeneratedPuzzle)
{
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        newGame(level);
        // A full board without an X shows that the solve command settles the puzzles of all four
        // levels. Full is not yet correct, so the check command has to confirm it afterwards.
        w->act_Aufloesen->Execute();
        EXPECT_FALSE(boardLine().contains(QLatin1Char('X')));
        EXPECT_FALSE(boardLine().contains(QLatin1Char('.')));
        EXPECT_EQ(status(), QStringLiteral("Fertig."));
        w->act_Pruefen->Execute();
        EXPECT_EQ(status(), QStringLiteral("Bravo, alles richtig!"));
    }
}

TEST_F(CommandsTest, SolveMarksWhatSinglesCannotSettle)
{
    // The board is still empty, so nothing determines any digit and each of the 81 cells gets an
    // X. The status is "Fertig." all the same.
    doubleClick(zahl(4, 4)); // an open cell is shown again by the solve
    w->act_Aufloesen->Execute();
    EXPECT_EQ(boardLine(), QString(81, QLatin1Char('X')));
    EXPECT_TRUE(zahl(4, 4)->Visible());
    EXPECT_EQ(status(), QStringLiteral("Fertig."));

    // A second solve reads the X as empty and ends the same way.
    w->act_Aufloesen->Execute();
    EXPECT_EQ(boardLine(), QString(81, QLatin1Char('X')));
    EXPECT_EQ(status(), QStringLiteral("Fertig."));
}

TEST_F(CommandsTest, SolveShowsAClashInRed)
{
    QString line(81, QLatin1Char('.'));
    // Positions 2 and 6 are (1,3) and (1,7): the same row but different blocks and columns, so the
    // row alone gives the clash away.
    line[2] = QLatin1Char('7');
    line[6] = QLatin1Char('7');
    setBoard(line);
    w->act_Aufloesen->Execute();
    QString expected(81, QLatin1Char('.'));
    expected[2] = QLatin1Char('#');
    expected[6] = QLatin1Char('#');
    EXPECT_EQ(redMask(), expected);
    EXPECT_EQ(status(), QStringLiteral("Es existiert keine gültige Lösung."));
}

TEST_F(CommandsTest, CheckReportsAndMarks)
{
    // (5,5): 5 -> 1. Its row, column and block partners are three different cells.
    QString wrongFour = kSolution;
    wrongFour[40] = QLatin1Char('1');
    QString redFour(81, QLatin1Char('.'));
    // The 1 at (5,5) meets those at (5,9), (8,5) and (4,6). Four cells turn red, yet the text
    // expected below says 3: one each for row, column and block. The three-cell board also has 3,
    // its row and block sharing a partner.
    for (int p : { 40, 44, 67, 32 }) {
        redFour[p] = QLatin1Char('#');
    }
    QString wrongThree = kSolution; // (1,1): 5 -> 3; row and block partner (1,2), column (9,1)
    wrongThree[0] = QLatin1Char('3');
    QString redThree(81, QLatin1Char('.'));
    for (int p : { 0, 1, 72 }) {
        redThree[p] = QLatin1Char('#');
    }
    // Row 1 holds 1,3,5,1,6,7,8,9,8: its product is 9!, so the row itself marks nothing; only
    // the block of the two 8s finds them.
    QString productRule = QStringLiteral("135167898") + QString(72, QLatin1Char('.'));
    QString redProduct(81, QLatin1Char('.'));
    // The two 1s, at (1,1) and (1,4), share neither block nor column, so they stay unmarked. The
    // text for this board is the one for empty cells, although two cells are red.
    redProduct[6] = redProduct[8] = QLatin1Char('#');
    QString withX = kSolution;
    withX[40] = QLatin1Char('X');

    const struct
    {
        const char* name;
        QString board;
        QString red;
        QString text;
    } cases[] = {
        { "empty", QString(81, QLatin1Char('.')), QString(81, QLatin1Char('.')),
            QStringLiteral("Es sind nicht alle Zellen ausgefüllt!") },
        { "correct", kSolution, QString(81, QLatin1Char('.')),
            QStringLiteral("Bravo, alles richtig!") },
        { "wrong digit, three cells", wrongThree, redThree, QStringLiteral("3 Fehler gefunden!") },
        { "wrong digit, four cells", wrongFour, redFour, QStringLiteral("3 Fehler gefunden!") },
        { "product rule", productRule, redProduct,
            QStringLiteral("Es sind nicht alle Zellen ausgefüllt!") },
        { "X counts as empty", withX, QString(81, QLatin1Char('.')),
            QStringLiteral("Es sind nicht alle Zellen ausgefüllt!") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(c.board);
        for (int run = 0; run < 2; ++run) { // the second run first removes the first's marks
            w->act_Pruefen->Execute();
            EXPECT_EQ(redMask(), c.red);
            EXPECT_EQ(status(), c.text);
        }
    }
}

TEST_F(CommandsTest, CheckReadsTheCaptionsAsTheSolveCommandDoes)
{
    // Play puts only "", "1".."9" and "X" into a ZahlPanel. A longer caption, which only code
    // can write, has no place in the engine's grid of digits 0..9: the check, like the solve
    // command, takes its first character. "12" at (1,1) is a 1 that clashes with the 1 of its
    // row at (1,8) and with the 1 of its column and block at (3,1); read as the number twelve
    // it would clash with nothing and the board would pass.
    const struct
    {
        const char* name;
        QString caption;
        const char* text;
        std::int32_t errors;
        bool incomplete;
    } cases[] = {
        { "two digits", QStringLiteral("12"), "3 Fehler gefunden!", 3, false },
        { "no digit", QStringLiteral("a"), "Es sind nicht alle Zellen ausgefüllt!", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(kSolution);
        // Written past the game's own input, on top of a correct board, so whatever the check
        // finds comes from this one cell.
        zahl(1, 1)->SetCaption(c.caption);
        w->act_Pruefen->Execute();
        EXPECT_EQ(status(), QString::fromUtf8(c.text));
        EXPECT_EQ(w->AnzahlFehler, c.errors);
        EXPECT_EQ(w->NichtKomplett, c.incomplete);
        // Asks the engine directly about the same captions; the red cells must be exactly those it
        // marks, in both cases.
        const CheckResult engine = TSudokuEngine::CheckBoard(DigitsOfCaptions(w->BoardCaptions()));
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                EXPECT_EQ(zahl(I, J)->Color() == clRed, engine.Markiert[I][J]) << I << "," << J;
            }
        }
    }
    // The last case, "a", has no clash, so the red that "12" put on (1,8) must have given way to
    // the block colour.
    EXPECT_EQ(zahl(1, 8)->Color(), TBrettIndex::Blockfarbe(1, 8));
    setBoard(kSolution);
    zahl(1, 1)->SetCaption(QStringLiteral("12"));
    w->act_Pruefen->Execute();
    // Spells out the cells (1,1), (1,8) and (3,1), so this does not rest on the engine's own marks
    // as the loop does.
    EXPECT_EQ(redMask(),
        QStringLiteral("#......#.") + QString(9, QLatin1Char('.')) + QStringLiteral("#........")
            + QString(54, QLatin1Char('.')));
}

TEST_F(CommandsTest, CheckCountsOpenCellsAsEmptyAndKeepsThemOpen)
{
    setBoard(kSolution);
    // Opening hides the panel. The check must count the cell as empty and still leave it open,
    // unlike the solve command.
    doubleClick(zahl(9, 9));
    w->act_Pruefen->Execute();
    EXPECT_EQ(status(), QStringLiteral("Es sind nicht alle Zellen ausgefüllt!"));
    EXPECT_FALSE(zahl(9, 9)->Visible());
    EXPECT_EQ(redMask(), QString(81, QLatin1Char('.')));
}

TEST_F(CommandsTest, GivenAndPlayerDigitClashAreBothMarked)
{
    newGame(0);
    // Put a given's digit into an empty cell of the same row.
    for (int I = 1; I <= 9; ++I) {
        // First given and first empty column of the row, 0 while there is none. The puzzle is
        // random, so the test looks for a row that has both.
        int given = 0;
        int empty = 0;
        for (int J = 1; J <= 9; ++J) {
            if (isGiven(I, J) && !given) {
                given = J;
            } else if (!isGiven(I, J) && !empty) {
                empty = J;
            }
        }
        if (given && empty) {
            doubleClick(zahl(I, empty));
            // Repeating a digit of the same row makes a clash certain whatever puzzle was drawn.
            doubleClick(mark(I, empty, zahl(I, given)->Caption().toInt()));
            w->act_Pruefen->Execute();
            EXPECT_EQ(zahl(I, given)->Color(), clRed);
            EXPECT_EQ(zahl(I, empty)->Color(), clRed);
            EXPECT_EQ(status(), QStringLiteral("Es sind nicht alle Zellen ausgefüllt!"));
            // Committing a digit removes the red mark of that cell only.
            doubleClick(zahl(I, empty));
            // Enters the same digit again, so the clash is still there. The cell loses its red
            // because committing a digit does not run the check, and the given keeps its mark for
            // the same reason.
            doubleClick(mark(I, empty, zahl(I, given)->Caption().toInt()));
            EXPECT_EQ(zahl(I, empty)->Color(), TBrettIndex::Blockfarbe(I, empty));
            EXPECT_EQ(zahl(I, given)->Color(), clRed);
            // One row is enough; only when no row fits does the loop end and the test fail below.
            return;
        }
    }
    FAIL() << "no row with a given and an empty cell";
}

} // namespace
} // namespace vorlik::testing
