// The four cell rules: candidates, single masks, clashes, hidden singles.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <random>

namespace vorlik {
namespace {

using test::board;

// Digit d sets bit d, so bits({ 1, 5 }) is 2 + 32 = 34 and bit 0 stays clear for digits 1..9.
// Digits must stay below 16, because the result is cut to 16 bits.
constexpr std::uint16_t bits(std::initializer_list<int> digits)
{
    unsigned m = 0;
    for (const int d : digits)
        m |= 1u << d;
    return static_cast<std::uint16_t>(m);
}

// With no digit on the board nothing can be excluded, so this pins the full mask that the later
// cases subtract from.
TEST(EngineCheckPossible, EmptyGridAllowsEveryDigitEverywhere)
{
    const TSudokuEngine engine;
    const TDoneAr empty;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J)
            EXPECT_EQ(engine.CheckPossible(I, J, empty), kAllCandidates) << I << "," << J;
    }
}

TEST(EngineCheckPossible, CountsRowColumnAndTheWholeBlock)
{
    const TSudokuEngine engine;
    struct Case
    {
        const char* name;
        const char* grid;
        int I, J;
        // Bit d is set when digit d may still go into (I, J); 0 means that no digit fits.
        std::uint16_t expected;
    };
    // In the second case (1, 1) shares its column with the 7 at (9, 1) and its block with the 3 at
    // (2, 3). The 4 at (3, 9) and the 5 at (9, 4) lie in none of its units, so both remain
    // candidates. The last two cases ask about filled cells, whose own digit counts as used like
    // any other.
    const Case cases[] = {
        { "row holds 1..8",
            "12345678."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 9, bits({ 9 }) },
        { "column and block count, other cells do not",
            "........."
            "..3......"
            "........4"
            "........."
            "........."
            "........."
            "........."
            "........."
            "7..5.....",
            1, 1, static_cast<std::uint16_t>(kAllCandidates & ~bits({ 7, 3 })) },
        { "the four block cells outside row and column",
            "........."
            ".2......."
            "..5......"
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 1, static_cast<std::uint16_t>(kAllCandidates & ~bits({ 2, 5 })) },
        { "a filled cell never lists its own digit",
            "6........"
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 1, static_cast<std::uint16_t>(kAllCandidates & ~bits({ 6 })) },
        { "every digit used",
            "123456789"
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine.CheckPossible(c.I, c.J, board(c.grid)), c.expected);
    }
}

// The fixed seed makes a failing board reproducible. ASSERT ends the test at the first difference
// instead of reporting up to 81 cells for each of 200 boards.
TEST(EngineCheckPossible, AgreesWithTheReferenceOnRandomBoards)
{
    const TSudokuEngine engine;
    const test::Reference reference;
    std::mt19937 random(11);
    for (int n = 0; n < 200; ++n) {
        const TDoneAr grid = test::randomBoard(random, test::solvedGrid());
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J)
                ASSERT_EQ(engine.CheckPossible(I, J, grid), reference.CheckPossible(I, J, grid));
        }
    }
}

// Tries all 65536 masks, so 0, the unused bit 0 (value 1) and bits above 9 (from 1024 on) must be
// rejected along with every mask of several bits.
TEST(EngineTestPot, TrueExactlyForTheNineSingleDigitMasks)
{
    int singles = 0;
    // X is wider than the 16-bit parameter on purpose: a std::uint16_t counter would wrap from
    // 0xFFFF to 0 and the loop would never end.
    for (unsigned X = 0; X <= 0xFFFF; ++X) {
        const bool expected = X == 2 || X == 4 || X == 8 || X == 16 || X == 32 || X == 64
            || X == 128 || X == 256 || X == 512;
        ASSERT_EQ(TSudokuEngine::TestPot(static_cast<std::uint16_t>(X)), expected) << X;
        singles += expected ? 1 : 0;
    }
    // Counts the expected values, not the results, and so guards the list of powers of two above
    // against a lost entry.
    EXPECT_EQ(singles, 9);
}

TEST(EngineCheckConsistent, LooksAtTheOtherCellsOfBlockColumnAndRow)
{
    const TSudokuEngine engine;
    struct Case
    {
        const char* name;
        // A null grid stands for the solved grid here; in the ExcludeHeuristic cases below it
        // stands for an empty one.
        const char* grid;
        int I, J;
        bool expected;
    };
    // Each clash is visible through one unit only. (3, 3) shares just the block with (1, 1), (8,
    // 1) just the column, and (1, 1) just the row with (1, 9), so leaving out any one check fails
    // exactly one case. The first case shows that two equal digits elsewhere in the row do not
    // matter to an empty cell.
    const Case cases[] = {
        { "empty cell in a row with two equal digits",
            "5...5...."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 2, true },
        { "same digit elsewhere in the block",
            "3........"
            "........."
            "..3......"
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 1, false },
        { "same digit in the column",
            "3........"
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "3........"
            ".........",
            1, 1, false },
        { "same digit in the row",
            "3.......3"
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            1, 9, false },
        { "digit alone in all its units",
            "3........"
            ".3......."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            3, 7, true },
        { "complete valid grid", nullptr, 5, 5, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDoneAr grid = c.grid != nullptr ? board(c.grid) : test::solvedGrid();
        EXPECT_EQ(engine.CheckConsistent(c.I, c.J, grid), c.expected);
    }
}

// The other block cells offer 1, 2 and 7 between them. Taking these from { 1, 5 } leaves only 5,
// and the call writes that single bit back into WorkAr, hence 32 = 1 << 5.
TEST(EngineExcludeHeuristic, BlockYieldsTheCandidateNoOtherEmptyCellHas)
{
    TSudokuEngine engine;
    const TDoneAr grid;
    engine.WorkAr[1][1] = bits({ 1, 5 });
    engine.WorkAr[1][2] = bits({ 1, 2 });
    engine.WorkAr[2][2] = bits({ 1, 7 });
    EXPECT_TRUE(engine.ExcludeHeuristic(1, 1, grid));
    EXPECT_EQ(engine.WorkAr[1][1], 32);
}

TEST(EngineExcludeHeuristic, CasesOverTheThreeUnits)
{
    struct Mask
    {
        int I, J;
        std::uint16_t mask;
    };
    struct Case
    {
        const char* name;
        std::vector<Mask> masks;
        const char* grid;
        bool expected;
        // The mask of (1, 1) after the call: the single digit found, or the unchanged { 1, 5 }
        // when the result is false.
        std::uint16_t after;
    };
    const char* empty = nullptr;
    // The cell under test is always (1, 1) with mask {1, 5}.
    const Case cases[] = {
        { "filled cells take no part, whatever WorkAr holds",
            { { 1, 2, bits({ 5, 2 }) }, { 2, 2, bits({ 1 }) } },
            ".7......."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            "........."
            ".........",
            true, bits({ 5 }) },
        { "two candidates unique to the block: the column decides",
            { { 4, 1, bits({ 1 }) }, { 1, 5, bits({ 1, 5 }) } }, empty, true, bits({ 5 }) },
        { "block and column give two: the row decides", { { 1, 4, bits({ 5 }) } }, empty, true,
            bits({ 1 }) },
        { "every other empty cell of every unit has both",
            { { 2, 2, bits({ 1, 5 }) }, { 5, 1, bits({ 1, 5 }) }, { 1, 9, bits({ 1, 5 }) } }, empty,
            false, bits({ 1, 5 }) },
        { "no other cell anywhere: both unique everywhere", {}, empty, false, bits({ 1, 5 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WorkAr is both input and output, so each case needs its own engine; masks from an
        // earlier case would otherwise still count.
        TSudokuEngine engine;
        engine.WorkAr[1][1] = bits({ 1, 5 });
        for (const Mask& m : c.masks)
            engine.WorkAr[m.I][m.J] = m.mask;
        const TDoneAr grid = c.grid != nullptr ? board(c.grid) : TDoneAr {};
        EXPECT_EQ(engine.ExcludeHeuristic(1, 1, grid), c.expected);
        EXPECT_EQ(engine.WorkAr[1][1], c.after);
    }
}

TEST(EngineExcludeHeuristic, AgreesWithTheReferenceOnRandomMasks)
{
    std::mt19937 random(5);
    // Nine random bits, shifted left by one below, land on bits 1..9 and leave bit 0 clear: 0x1FF
    // becomes 0x3FE.
    std::uniform_int_distribution<int> maskOf(0, 0x1FF);
    // Only a draw of 0 out of 0..3 gives a cell a mask, so about 20 of the 81 cells get one.
    std::uniform_int_distribution<int> keep(0, 3);
    for (int n = 0; n < 300; ++n) {
        TSudokuEngine engine;
        test::Reference reference;
        const TDoneAr grid = test::randomBoard(random, test::solvedGrid());
        // Filled cells can receive masks too, which also tests that they take no part.
        for (std::size_t p = 0; p < 81; ++p) {
            // Sparse masks, so that hidden singles are common.
            const auto m = static_cast<std::uint16_t>(keep(random) == 0 ? maskOf(random) << 1 : 0);
            engine.WorkAr.at(p) = m;
            reference.WorkAr.at(p) = m;
        }
        // The masks are not reset between cells, so a mask narrowed by one call is input for the
        // following ones, and both sides must visit the cells in the same order.
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                ASSERT_EQ(
                    engine.ExcludeHeuristic(I, J, grid), reference.ExcludeHeuristic(I, J, grid));
                // Comparing the whole array after each call also catches a write to a cell other
                // than (I, J), at the call that made it.
                ASSERT_EQ(engine.WorkAr, reference.WorkAr);
            }
        }
    }
}

} // namespace
} // namespace vorlik
