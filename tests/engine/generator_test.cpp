// Random numbers, permutations, the start grid, the masking and whole puzzles.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace vorlik {
namespace {

// Hands out chosen 32-bit words and counts how many were taken.
struct Words
{
    std::vector<std::uint32_t> words;
    std::size_t taken = 0;
    std::uint32_t operator()() { return words.at(taken++); }
};

TEST(EngineRandomRange, RejectsTheTopWordsThatWouldBiasTheModulo)
{
    // n = 10: 2^32 mod 10 = 6, so the words 2^32 - 6 and above are drawn again.
    Words source { { 0xFFFFFFFFu, 0xFFFFFFFAu, 0xFFFFFFF9u } };
    EXPECT_EQ(RandomRangeFrom(source, 5, 15), 5 + 0xFFFFFFF9u % 10);
    EXPECT_EQ(source.taken, 3u);

    Words exact { { 0u, 9u, 10u } };
    EXPECT_EQ(RandomRangeFrom(exact, 1, 11), 1);
    EXPECT_EQ(RandomRangeFrom(exact, 1, 11), 10);
    EXPECT_EQ(RandomRangeFrom(exact, 1, 11), 1);
}

TEST(EngineRandomRange, EmptyRangeDrawsNothing)
{
    Words none;
    EXPECT_EQ(RandomRangeFrom(none, 4, 4), 4);
    EXPECT_EQ(RandomRangeFrom(none, 4, 2), 4);
    EXPECT_EQ(none.taken, 0u);
}

TEST(EngineRandomRange, EngineDrawsFromItsSeededGenerator)
{
    // A range of 3 * 2^30 rejects a quarter of the words: the engine must take the same
    // word sequence as the rule applied to a twin generator.
    const int a = -(3 << 29);
    const int b = 3 << 29;
    TSudokuEngine engine;
    engine.Randomize(77);
    std::mt19937 twin(77);
    std::mt19937 words(77);
    int rejected = 0;
    for (int n = 0; n < 1000; ++n) {
        const int got = engine.RandomRange(a, b);
        ASSERT_EQ(got, RandomRange(twin, a, b));
        ASSERT_GE(got, a);
        ASSERT_LT(got, b);
        std::uint32_t w = 0;
        while ((w = static_cast<std::uint32_t>(words())) >= 3u << 30)
            ++rejected;
        ASSERT_EQ(got, static_cast<int>(a + static_cast<std::int64_t>(w)));
    }
    EXPECT_GT(rejected, 150);
}

TEST(EngineRandomRange, CoversExactlyTheHalfOpenRange)
{
    std::mt19937 random(3);
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n)
        seen.insert(RandomRange(random, 1, 10));
    EXPECT_EQ(seen, (std::set<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST(EngineNthPerm, WorkedExamples)
{
    const char* const orders147[] = { "471", "714", "417", "741", "174", "147" };
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(TSudokuEngine::NthPerm("147", n), orders147[n]) << n;
    EXPECT_EQ(TSudokuEngine::NthPerm("123456789", 0), "234567891");
    EXPECT_EQ(TSudokuEngine::NthPerm("123456789", 1), "934567812");
    EXPECT_EQ(TSudokuEngine::NthPerm("123456789", 9), "834567921");
    EXPECT_EQ(TSudokuEngine::NthPerm("123456789", 362879), "123456789");
    EXPECT_EQ(TSudokuEngine::NthPerm("", 5), "");
}

TEST(EngineNthPerm, EveryNumberBelowNFactorialGivesADifferentPermutation)
{
    std::set<std::string> seen;
    for (int n = 0; n < 720; ++n) {
        std::string p = TSudokuEngine::NthPerm("abcdef", n);
        std::string sorted = p;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, "abcdef");
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 720u);
}

TEST(EnginePerm3x, Block5AndTmp0FillTheDiagonalBlocksColumnByColumn)
{
    TDoneAr grid;
    TSudokuEngine::Perm3xFill(grid, 5, { 0, 0, 0 });
    // NthPerm("147", 5) = "147": blocks 1, 5, 9; NthPerm("123456789", 0) = "234567891".
    const TDoneAr expected = test::board("258......"
                                         "369......"
                                         "471......"
                                         "...258..."
                                         "...369..."
                                         "...471..."
                                         "......258"
                                         "......369"
                                         "......471");
    EXPECT_EQ(test::text(grid), test::text(expected));
}

TEST(EnginePerm3x, DrawsBlockThenTheThreeStacks)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        TSudokuEngine engine;
        engine.Randomize(seed);
        engine.Perm3x();

        std::mt19937 twin(seed);
        const int Block = RandomRange(twin, 0, 6);
        std::array<std::int32_t, 3> Tmp {};
        for (std::int32_t& t : Tmp)
            t = RandomRange(twin, 0, 362800);
        TDoneAr expected;
        TSudokuEngine::Perm3xFill(expected, Block, Tmp);
        ASSERT_EQ(engine.DoneAr, expected);

        // Three whole blocks, one in each band and each stack, each holding 1..9.
        std::set<int> bands;
        std::set<int> stacks;
        for (int b = 1; b <= 9; ++b) {
            unsigned digits = 0;
            int filled = 0;
            for (int c = 1; c <= 9; ++c) {
                const int d = engine.DoneAr[rowOf(b, c)][columnOf(b, c)];
                filled += d != 0 ? 1 : 0;
                digits |= 1u << d;
            }
            ASSERT_TRUE(filled == 0 || filled == 9);
            if (filled == 9) {
                EXPECT_EQ(digits, 0x3FEu);
                bands.insert((b - 1) / 3);
                stacks.insert((b - 1) % 3);
            }
        }
        EXPECT_EQ(bands.size(), 3u);
        EXPECT_EQ(stacks.size(), 3u);
    }
}

TEST(EngineGetSchwierigkeitsgrad, LevelByIndex)
{
    struct Case
    {
        int index;
        const char* name;
        int steps;
    };
    const Case cases[] = { { 0, "leicht", 47 }, { 1, "mittel", 51 }, { 2, "schwer", 55 },
        { 3, "sehr schwer", 64 }, { -1, "sehr schwer", 64 }, { 4, "sehr schwer", 64 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TSudokuEngine engine;
        EXPECT_EQ(engine.GetSchwierigkeitsgrad(c.index), c.steps);
        EXPECT_EQ(engine.Schwierigkeitsgrad(), c.name);
    }
}

TEST(EngineCreateMask, EmptyGridIsReturnedUnchanged)
{
    TSudokuEngine engine;
    engine.DoneAr = test::solvedGrid();
    EXPECT_EQ(engine.CreateMask(10, TDoneAr {}), 0);
    EXPECT_EQ(engine.DoneAr, TDoneAr {});
    EXPECT_EQ(engine.SaveAr, TSaveAr {});
}

TEST(EngineCreateMask, OneStepNeverCommitsItsRemoval)
{
    TSudokuEngine engine;
    engine.Randomize(1);
    EXPECT_EQ(engine.CreateMask(1, test::solvedGrid()), 81);
    EXPECT_EQ(engine.DoneAr, test::solvedGrid());
}

class CountingEngine : public TSudokuEngine
{
public:
    void LeereFelder() override
    {
        ++calls;
        TSudokuEngine::LeereFelder();
    }
    int calls = 0;
};

// Per level and over many seeds: the puzzle, the grid it was cut from and the masking's
// count, against the solution counter of the tests.
class EngineGenerateLevel : public ::testing::TestWithParam<int>
{ };

TEST_P(EngineGenerateLevel, SinglesSolvableUniqueAndReproducible)
{
    const int level = GetParam();
    const int X = TSudokuEngine().GetSchwierigkeitsgrad(level);
    int fullRuns = 0;
    int stoppedEarly = 0;
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        CountingEngine engine;
        engine.Randomize(seed);
        const int result = engine.GeneratePuzzle(level);
        const TDoneAr puzzle = engine.DoneAr;
        EXPECT_GE(engine.calls, 1);

        // The same draws by hand, keeping the solution grid.
        TSudokuEngine replay;
        replay.Randomize(seed);
        int starts = 0;
        do {
            replay.LeereFelder();
            replay.Perm3x();
            ++starts;
        } while (!replay.BTSolve(replay.DoneAr));
        EXPECT_EQ(starts, engine.calls);
        const TDoneAr solution = replay.DoneAr;
        ASSERT_TRUE(test::isCompleteAndValid(solution));
        EXPECT_EQ(replay.CreateMask(static_cast<std::uint8_t>(X), solution), result);
        EXPECT_EQ(replay.DoneAr, puzzle);

        for (std::size_t p = 0; p < 81; ++p) {
            if (puzzle.at(p) != 0) {
                EXPECT_EQ(puzzle.at(p), solution.at(p));
            }
            EXPECT_EQ(engine.SaveAr.at(p), puzzle.at(p));
        }
        // A full run keeps 82 - X givens, a run stopped in step T keeps 82 - T.
        EXPECT_EQ(test::givens(puzzle), result);
        EXPECT_GE(result, 82 - X);
        (result == 82 - X ? fullRuns : stoppedEarly) += 1;

        EXPECT_TRUE(TSudokuEngine().ShortSolve(puzzle));
        TDoneAr only;
        EXPECT_EQ(test::countSolutions(puzzle, 2, &only), 1);
        EXPECT_EQ(only, solution);

        TSudokuEngine again;
        again.Randomize(seed);
        again.GeneratePuzzle(level);
        EXPECT_EQ(again.DoneAr, puzzle);
    }
    if (level < 3)
        EXPECT_GT(fullRuns, 0);
    else
        EXPECT_GT(stoppedEarly, 20); // 18 givens by singles alone are rarely found
}

std::string levelName(const ::testing::TestParamInfo<int>& level)
{
    const char* const names[] = { "leicht", "mittel", "schwer", "sehrSchwer" };
    return names[level.param];
}

INSTANTIATE_TEST_SUITE_P(
    EngineLevels, EngineGenerateLevel, ::testing::Values(0, 1, 2, 3), levelName);

TEST(EngineGeneratePuzzle, OneSeedGivesASequenceOfDifferentPuzzles)
{
    TSudokuEngine engine;
    engine.Randomize(7);
    std::set<std::string> puzzles;
    for (int n = 0; n < 5; ++n) {
        engine.GeneratePuzzle(2);
        puzzles.insert(test::text(engine.DoneAr));
    }
    EXPECT_EQ(puzzles.size(), 5u);
}

} // namespace
} // namespace vorlik
