// ShortSolve and BTSolve: the worked cases and agreement with the step-by-step reference.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <random>

namespace vorlik {
namespace {

using test::board;

TEST(EngineShortSolve, WorkedCases)
{
    TDoneAr twoFivesInRow = test::solvedGrid();
    // Row 1 of the solved grid is 1..9; a second 5 and one cell left empty.
    twoFivesInRow[1][1] = 5;
    twoFivesInRow[9][9] = 0;
    TDoneAr oneHole = test::solvedGrid();
    oneHole[4][6] = 0;
    struct Case
    {
        const char* name;
        TDoneAr grid;
        bool expected;
    };
    const Case cases[] = {
        { "complete valid grid", test::solvedGrid(), true },
        { "one cell missing", oneHole, true },
        { "empty grid: the first pass finds nothing", TDoneAr {}, false },
        { "two equal digits in one row", twoFivesInRow, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSudokuEngine engine;
        const TDoneAr before = c.grid;
        EXPECT_EQ(engine.ShortSolve(c.grid), c.expected);
        EXPECT_EQ(c.grid, before);
    }
}

TEST(EngineShortSolve, CompleteGridLeavesWorkArZero)
{
    TSudokuEngine engine;
    engine.WorkAr.fill(0x3FE);
    ASSERT_TRUE(engine.ShortSolve(test::solvedGrid()));
    EXPECT_EQ(engine.WorkAr, TWorkAr {});
}

// Result and final WorkAr of the fast ShortSolve against the reference, on boards cut from
// generated solutions, generated puzzles, and those puzzles with more cells removed.
TEST(EngineShortSolve, AgreesWithTheReferenceIncludingWorkAr)
{
    std::mt19937 random(2024);
    TSudokuEngine generator;
    int solvable = 0;
    int unsolvable = 0;
    int narrowingMatters = 0;
    const auto compare = [&](const TDoneAr& grid) {
        TSudokuEngine engine;
        test::Reference reference;
        const bool result = engine.ShortSolve(grid);
        ASSERT_EQ(result, reference.ShortSolve(grid)) << test::text(grid);
        ASSERT_EQ(engine.WorkAr, reference.WorkAr) << test::text(grid);
        (result ? solvable : unsolvable) += 1;
        test::Reference blind;
        blind.narrowingVisible = false;
        if (blind.ShortSolve(grid) != result || blind.WorkAr != reference.WorkAr)
            ++narrowingMatters;
    };
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        generator.Randomize(seed);
        do {
            generator.LeereFelder();
            generator.Perm3x();
        } while (!generator.BTSolve(generator.DoneAr));
        const TDoneAr solution = generator.DoneAr;
        for (int n = 0; n < 20; ++n)
            compare(test::randomBoard(random, solution));
        generator.CreateMask(generator.GetSchwierigkeitsgrad(static_cast<int>(seed % 4)), solution);
        TDoneAr puzzle = generator.DoneAr;
        compare(puzzle);
        for (int n = 0; n < 5; ++n) {
            puzzle.at(static_cast<std::size_t>(random() % 81)) = 0;
            compare(puzzle);
        }
    }
    // The sample reaches both answers and the cases where a hidden single narrowed earlier in
    // a pass changes what later cells of that pass find.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(unsolvable, 100);
    EXPECT_GT(narrowingMatters, 0);
}

TEST(EngineBTSolve, CompleteGridReturnsTrueAndPlacesNothing)
{
    TSudokuEngine engine;
    TDoneAr grid = test::solvedGrid();
    EXPECT_TRUE(engine.BTSolve(grid));
    EXPECT_EQ(engine.DoneAr, TDoneAr {});
    EXPECT_EQ(grid, test::solvedGrid());
}

TEST(EngineBTSolve, CompletesAStartGridOfThreeBlocksAndKeepsIt)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        TSudokuEngine engine;
        engine.Randomize(seed);
        engine.Perm3x();
        const TDoneAr start = engine.DoneAr;
        if (!engine.BTSolve(engine.DoneAr))
            continue; // step limit: the generator draws a new start
        EXPECT_TRUE(test::isCompleteAndValid(engine.DoneAr));
        for (std::size_t p = 0; p < 81; ++p) {
            if (start.at(p) != 0) {
                EXPECT_EQ(engine.DoneAr.at(p), start.at(p));
            }
        }
    }
}

TEST(EngineBTSolve, CellWithoutCandidatesEndsTheSearchWithoutASolution)
{
    // (1, 1) has no candidate: its row holds 2..9 and its column 1.
    TSudokuEngine engine;
    TDoneAr grid = board(".23456789"
                         "1........"
                         "........."
                         "........."
                         "........."
                         "........."
                         "........."
                         "........."
                         ".........");
    EXPECT_TRUE(engine.BTSolve(grid));
    EXPECT_EQ(engine.DoneAr, TDoneAr {});
}

TEST(EngineBTSolve, DepthRulePlacesAtMost54Digits)
{
    TSudokuEngine engine;
    TDoneAr empty;
    EXPECT_TRUE(engine.BTSolve(empty));
    // The path that reached depth 55 filled the first 54 cells row-major; nothing beyond.
    for (std::size_t p = 0; p < 81; ++p)
        EXPECT_EQ(engine.DoneAr.at(p) != 0, p < 54) << p;
    EXPECT_EQ(test::countSolutions(engine.DoneAr, 1), 1);
}

// 27 givens, so the depth rule cannot end the search, and a last cell that no path can fill:
// row 9 holds every digit but (9, 9)'s, which stands in block 9 already. Every filling of
// rows 1..8 fails only there.
TDoneAr lastCellDead()
{
    const TDoneAr S = test::solvedGrid();
    TDoneAr grid;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const bool block1 = I <= 3 && J <= 3;
            const bool block5 = I >= 4 && I <= 6 && J >= 4 && J <= 6;
            if (block1 || block5 || (I == 9 && J <= 8))
                grid[I][J] = S[I][J];
        }
    }
    grid[7][7] = S[9][9];
    return grid;
}

TEST(EngineBTSolve, StepLimitStopsTheSearch)
{
    TSudokuEngine engine;
    TDoneAr grid = lastCellDead();
    engine.DoneAr = grid;
    EXPECT_FALSE(engine.BTSolve(grid));
    EXPECT_EQ(grid, lastCellDead());
}

// DoneAr and the result of the search against the reference: Perm3x starts, boards with a
// few digits (the depth rule) and the step limit.
TEST(EngineBTSolve, AgreesWithTheReference)
{
    std::mt19937 random(99);
    int limitHit = 0;
    const auto compare = [&](const TDoneAr& start) {
        TSudokuEngine engine;
        test::Reference reference;
        TDoneAr a = start;
        TDoneAr b = start;
        engine.DoneAr = start;
        reference.DoneAr = start;
        const bool result = engine.BTSolve(a);
        ASSERT_EQ(result, reference.BTSolve(b)) << test::text(start);
        ASSERT_EQ(engine.DoneAr, reference.DoneAr) << test::text(start);
        limitHit += result ? 0 : 1;
    };
    TSudokuEngine starts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        starts.Randomize(seed);
        starts.LeereFelder();
        starts.Perm3x();
        compare(starts.DoneAr);
    }
    for (int n = 0; n < 30; ++n) {
        TDoneAr grid;
        for (int k = 0; k < 8; ++k)
            grid.at(random() % 81) = static_cast<std::uint8_t>(random() % 9 + 1);
        compare(grid);
    }
    compare(lastCellDead());
    TDoneAr moreGivens = lastCellDead();
    moreGivens[1][9] = test::solvedGrid()[1][9];
    compare(moreGivens);
    EXPECT_GT(limitHit, 0);
}

} // namespace
} // namespace vorlik
