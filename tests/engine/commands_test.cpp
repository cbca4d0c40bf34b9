// The solve command and the check on small boards.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace vorlik {
namespace {

using test::board;

// Expects at least 81 characters, which it does not check. Other characters pass through
// unchanged, so an 'X' survives.
TCaptionAr captions(std::string_view text)
{
    TCaptionAr c;
    for (std::size_t p = 0; p < 81; ++p)
        c.at(p) = (text[p] == '.' || text[p] == '0') ? '\0' : text[p];
    return c;
}

// Shows an empty caption as '.', which keeps it distinct from the 'X' of an undetermined cell.
std::string text(const TCaptionAr& c)
{
    std::string s(81, '.');
    for (std::size_t p = 0; p < 81; ++p)
        s[p] = c.at(p) == '\0' ? '.' : c.at(p);
    return s;
}

// Draws the marks as a picture of the board, so a failed comparison shows which cells differ.
std::string text(const Grid9<bool>& red)
{
    std::string s(81, '.');
    for (std::size_t p = 0; p < 81; ++p)
        s[p] = red.at(p) ? '#' : '.';
    return s;
}

int count(const Grid9<bool>& marks)
{
    int n = 0;
    for (const bool m : marks.cells())
        n += m ? 1 : 0;
    return n;
}

// The solve command step by step on top of the reference rules.
SolveResult referenceAufloesen(test::Reference& r, const TCaptionAr& board)
{
    SolveResult result;
    result.captions = board;
    for (std::size_t p = 0; p < 81; ++p) {
        const char ch = board.at(p);
        // An 'X' from an earlier run counts as empty, just like '\0', so that cell is worked out
        // afresh.
        r.DoneAr.at(p) = (ch == '\0' || ch == 'X') ? 0 : static_cast<std::uint8_t>(ch - '0');
        r.WorkAr.at(p) = 0;
    }
    bool Ende = false;
    while (!Ende) {
        bool Consistent = true;
        int Count = 0;
        // All masks are computed before any cell is decided, because ExcludeHeuristic reads those
        // of cells further on. Filled cells keep the mask they had when they were decided, or 0 if
        // they were given.
        for (int I = 1; I <= 9; ++I)
            for (int J = 1; J <= 9; ++J)
                if (r.DoneAr[I][J] == 0)
                    r.WorkAr[I][J] = r.CheckPossible(I, J, r.DoneAr);
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                if (r.DoneAr[I][J] != 0)
                    continue;
                const unsigned W = r.WorkAr[I][J];
                // The order matters: ExcludeHeuristic runs only when the mask is not already a
                // single. If it succeeds it has reduced WorkAr to one bit, so the digit is read
                // the same way in both cases: mask 0x20 has five trailing zeros and gives '5'.
                if ((W > 0 && std::has_single_bit(W)) || r.ExcludeHeuristic(I, J, r.DoneAr)) {
                    result.captions[I][J]
                        = static_cast<char>('0' + std::countr_zero(r.WorkAr[I][J]));
                    ++Count;
                } else {
                    result.captions[I][J] = 'X';
                }
            }
        }
        // Digits reach DoneAr only after the whole pass, so cells decided in one pass do not see
        // each other's digits. By now each formerly empty cell holds a digit or 'X', so no '\0'
        // gets into the subtraction.
        for (std::size_t p = 0; p < 81; ++p)
            if (result.captions.at(p) != 'X')
                r.DoneAr.at(p) = static_cast<std::uint8_t>(result.captions.at(p) - '0');
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                // Runs over givens as well as new digits, and all partners in a clash turn red
                // because each is tested on its own.
                if (!r.CheckConsistent(I, J, r.DoneAr)) {
                    result.red[I][J] = true;
                    Consistent = false;
                }
            }
        }
        result.consistent = Consistent;
        // A clash stops the loop with the clashing digits still in DoneAr. A solved board needs
        // one more pass, which finds nothing to place and ends with Count at 0.
        Ende = Count == 0 || !Consistent;
    }
    return result;
}

TDoneAr generated(std::uint32_t seed, int level, TDoneAr* solution = nullptr)
{
    TSudokuEngine engine;
    engine.Randomize(seed);
    engine.GeneratePuzzle(level);
    // The first solution found is enough here, as the puzzles are expected to have just one; the
    // limit of 1 stops the search there.
    if (solution != nullptr)
        test::countSolutions(engine.DoneAr, 1, solution);
    return engine.DoneAr;
}

TEST(EngineAufloesen, WorkedCases)
{
    TDoneAr solution;
    const std::string puzzle = test::text(generated(3, 3, &solution));
    // Boards and captions are written as 81 characters, with 'X' for an undetermined cell; red
    // uses '#' for a marked cell.
    struct Case
    {
        const char* name;
        std::string board;
        std::string captions;
        std::string red;
        bool consistent;
    };
    const std::string noRed(81, '.');
    const Case cases[] = {
        { "empty board: one pass, every cell X", std::string(81, '.'), std::string(81, 'X'), noRed,
            true },
        { "generated puzzle: filled completely", puzzle, test::text(solution), noRed, true },
        { "two equal digits in one row", "5...5...." + std::string(72, '.'),
            "5XXX5" + std::string(76, 'X'), "#...#" + std::string(76, '.'), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSudokuEngine engine;
        const SolveResult result = engine.Aufloesen(captions(c.board));
        EXPECT_EQ(text(result.captions), c.captions);
        EXPECT_EQ(text(result.red), c.red);
        EXPECT_EQ(result.consistent, c.consistent);
    }
}

TEST(EngineAufloesen, SolvingAgainOverXGivesTheSameResult)
{
    // A puzzle with a hole that singles cannot close: some cells stay X.
    TDoneAr grid = generated(5, 0);
    int removed = 0;
    // Clears the first twelve givens in reading order, which puts the hole in the upper rows
    // instead of spreading it over the board.
    for (std::size_t p = 0; p < 81 && removed < 12; ++p) {
        if (grid.at(p) != 0) {
            grid.at(p) = 0;
            ++removed;
        }
    }
    TSudokuEngine engine;
    const SolveResult first = engine.Aufloesen(captions(test::text(grid)));
    // Without an 'X' left over, the second run would not exercise what this test is about.
    ASSERT_NE(text(first.captions).find('X'), std::string::npos);
    const TDoneAr doneAfterFirst = engine.DoneAr;
    // The same engine is used again, so digits or masks left from the first run would show up as a
    // difference.
    const SolveResult second = engine.Aufloesen(first.captions);
    EXPECT_EQ(text(second.captions), text(first.captions));
    EXPECT_EQ(text(second.red), text(first.red));
    EXPECT_EQ(second.consistent, first.consistent);
    EXPECT_EQ(engine.DoneAr, doneAfterFirst);
}

// Captions, red cells, verdict, DoneAr and WorkAr against the step-by-step command, on
// generated puzzles with wrong digits typed in and cells cleared.
TEST(EngineAufloesen, AgreesWithTheReference)
{
    std::mt19937 random(8);
    int clashes = 0;
    int undetermined = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        TDoneAr solution;
        // The seed also picks the level, cycling through 0 to 3.
        TDoneAr grid = generated(seed, static_cast<int>(seed % 4), &solution);
        // Up to two digits are typed in, then up to seven cells cleared. A typed digit can equal
        // the one already there or be cleared again, so not every board ends up wrong.
        for (int k = static_cast<int>(random() % 3); k > 0; --k)
            grid.at(random() % 81) = static_cast<std::uint8_t>(random() % 9 + 1);
        for (int k = static_cast<int>(random() % 8); k > 0; --k)
            grid.at(random() % 81) = 0;
        TCaptionAr board = captions(test::text(grid));
        // Every fifth board carries an 'X', to cover captions left by an earlier solve.
        if (seed % 5 == 0)
            board.at(random() % 81) = 'X';

        TSudokuEngine engine;
        test::Reference reference;
        const SolveResult got = engine.Aufloesen(board);
        const SolveResult expected = referenceAufloesen(reference, board);
        SCOPED_TRACE(text(board));
        EXPECT_EQ(text(got.captions), text(expected.captions));
        EXPECT_EQ(text(got.red), text(expected.red));
        EXPECT_EQ(got.consistent, expected.consistent);
        // The state left behind is compared too, since equal captions could hide different masks.
        EXPECT_EQ(engine.DoneAr, reference.DoneAr);
        EXPECT_EQ(engine.WorkAr, reference.WorkAr);
        clashes += got.consistent ? 0 : 1;
        undetermined += text(got.captions).find('X') != std::string::npos ? 1 : 0;
    }
    // Guards against a vacuous pass: agreement says little unless some boards clashed and some
    // stayed unfinished.
    EXPECT_GT(clashes, 0);
    EXPECT_GT(undetermined, 0);
}

TEST(EngineUnitNeedsSearch, ProductRule)
{
    // The order of the digits does not matter, only their product, 9! = 362880.
    EXPECT_FALSE(TSudokuEngine::UnitNeedsSearch({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_FALSE(TSudokuEngine::UnitNeedsSearch({ 9, 8, 7, 6, 5, 4, 3, 2, 1 }));
    // Repeats 1 and 8 yet passes: 1 * 1 * 3 * 5 * 6 * 7 * 8 * 8 * 9 is also 362880.
    EXPECT_FALSE(TSudokuEngine::UnitNeedsSearch({ 1, 1, 3, 5, 6, 7, 8, 8, 9 }));
    // An empty cell makes the product 0; in the next case a 2 in place of the 1 doubles it to
    // 725760.
    EXPECT_TRUE(TSudokuEngine::UnitNeedsSearch({ 0, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_TRUE(TSudokuEngine::UnitNeedsSearch({ 2, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST(EngineFindClashes, CountsEveryPairOfEqualDigits)
{
    struct Case
    {
        std::array<std::int32_t, 9> digits;
        int pairs;
        const char* marked;
    };
    // A digit occurring n times gives n * (n - 1) / 2 pairs: three 7s give 3, four 2s give 6.
    // Different digits add up, so the 5s and 3s of the last case give 2. Zeros are empty cells and
    // do not pair.
    const Case cases[] = {
        { { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0, "........." },
        { { 4, 0, 0, 4, 0, 0, 0, 0, 0 }, 1, "#..#....." },
        { { 7, 7, 7, 1, 0, 0, 0, 0, 0 }, 3, "###......" },
        { { 2, 0, 2, 0, 2, 0, 2, 0, 9 }, 6, "#.#.#.#.." },
        { { 0, 0, 0, 0, 0, 0, 0, 0, 0 }, 0, "........." },
        { { 5, 3, 0, 3, 5, 0, 0, 0, 0 }, 2, "##.##...." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        const UnitClashes clashes = TSudokuEngine::FindClashes(c.digits);
        EXPECT_EQ(clashes.pairs, c.pairs);
        std::string marked(9, '.');
        for (std::size_t i = 0; i < 9; ++i)
            marked[i] = clashes.marked[i] ? '#' : '.';
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(EngineCheckVerdict, FirstRuleThatApplies)
{
    // An incomplete board is reported as such whatever the error count, so the count matters only
    // once all cells are filled.
    EXPECT_EQ(texts::CheckVerdict(true, 5), "Es sind nicht alle Zellen ausgefüllt!");
    EXPECT_EQ(texts::CheckVerdict(true, 0), "Es sind nicht alle Zellen ausgefüllt!");
    EXPECT_EQ(texts::CheckVerdict(false, 3), "3 Fehler gefunden!");
    EXPECT_EQ(texts::CheckVerdict(false, 12), "12 Fehler gefunden!");
    EXPECT_EQ(texts::CheckVerdict(false, 0), "Bravo, alles richtig!");
}

TEST(EngineCheckBoard, WorkedCases)
{
    struct Case
    {
        const char* name;
        TDoneAr board;
        int errors;
        bool incomplete;
        int red;
    };
    // Columns 1 and 8 lie in different blocks, so the two 4s meet in the row alone: one error, two
    // red cells. Inside one block the pair would be counted for the block as well.
    TDoneAr twoInRow;
    twoInRow[2][1] = 4;
    twoInRow[2][8] = 4;
    // Row 1: 1, 1, 3, 5, 6, 7, 8, 8, 9; its product is 9!, so the row itself is not searched.
    // Block 1 holds the two 1s, block 3 the two 8s.
    const TDoneAr productRow = board("113567889" + std::string(72, '.'));
    // The same digits with the 1s in different blocks: only block 3's 8s are found.
    const TDoneAr productRowSpread = board("135167898" + std::string(72, '.'));
    const Case cases[] = {
        { "empty board", TDoneAr {}, 0, true, 0 },
        { "complete and correct", test::solvedGrid(), 0, false, 0 },
        { "empty cells and a clash in a row", twoInRow, 1, true, 2 },
        { "unit with the product of 1..9", productRow, 2, true, 4 },
        { "same, the equal 1s in different blocks", productRowSpread, 1, true, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckResult result = TSudokuEngine::CheckBoard(c.board);
        EXPECT_EQ(result.AnzahlFehler, c.errors);
        EXPECT_EQ(result.NichtKomplett, c.incomplete);
        EXPECT_EQ(count(result.Markiert), c.red);
    }
}

TEST(EngineCheckBoard, OneWrongDigitClashesInRowColumnAndBlock)
{
    // Every cell and every wrong digit: 3 clashes; red are the cell and the other cells of its
    // row, column and block that hold the wrong digit (three cells when a partner lies in the
    // block, else four).
    const TDoneAr S = test::solvedGrid();
    int threeRed = 0;
    int fourRed = 0;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            for (int d = 1; d <= 9; ++d) {
                // The right digit would leave the grid correct. The other eight change the product
                // of the row, column and block, so none of the three is skipped by the product
                // rule.
                if (d == S[I][J])
                    continue;
                TDoneAr grid = S;
                grid[I][J] = static_cast<std::uint8_t>(d);
                // Built from the solved grid, where the wrong digit d stands once in each unit.
                // For cell (1,1), d = 2 gives partners (1,2) and (4,1), the first serving row and
                // block: three red. d = 5 gives (1,5), (5,1) and (2,2): four red.
                Grid9<bool> expected;
                expected[I][J] = true;
                for (int X = 1; X <= 9; ++X) {
                    for (int Y = 1; Y <= 9; ++Y) {
                        // The cell counts as its own peer, but its solved digit differs from d, so
                        // its mark comes from the line set before the loop.
                        const bool peer = X == I || Y == J || blockOf(X, Y) == blockOf(I, J);
                        if (peer && S[X][Y] == d)
                            expected[X][Y] = true;
                    }
                }
                const CheckResult result = TSudokuEngine::CheckBoard(grid);
                ASSERT_EQ(result.AnzahlFehler, 3);
                ASSERT_FALSE(result.NichtKomplett);
                ASSERT_EQ(text(result.Markiert), text(expected));
                (count(expected) == 3 ? threeRed : fourRed) += 1;
                ASSERT_EQ(texts::CheckVerdict(result.NichtKomplett, result.AnzahlFehler),
                    "3 Fehler gefunden!");
            }
        }
    }
    // Both layouts must have occurred, or the comparison would have covered only one way of
    // sharing partners.
    EXPECT_GT(threeRed, 0);
    EXPECT_GT(fourRed, 0);
}

} // namespace
} // namespace vorlik
