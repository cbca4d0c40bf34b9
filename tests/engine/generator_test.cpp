// Random numbers, permutations, the start grid, the masking and whole puzzles.

#include "engine/masking.h"
#include "engine/sudoku_engine.h"
#include "engine/twister.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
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
        TSudokuEngine engine;
        engine.Randomize(seed);
        const int result = engine.GeneratePuzzle(level);
        const TDoneAr puzzle = engine.DoneAr;
        EXPECT_GE(engine.GenerateStarts(), 1);

        // The same draws by hand, keeping the solution grid.
        TSudokuEngine replay;
        replay.Randomize(seed);
        int starts = 0;
        do {
            replay.LeereFelder();
            replay.Perm3x();
            ++starts;
        } while (!replay.BTSolve(replay.DoneAr));
        EXPECT_EQ(starts, engine.GenerateStarts());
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

TEST(EngineTwister, SameWordsAsStdMt19937)
{
    // Past several refills of the 624-word state, for the default seed and chosen ones.
    for (const std::uint32_t seed : { 5489u, 0u, 1u, 7u, 20240601u, 0xFFFFFFFFu }) {
        SCOPED_TRACE(seed);
        Twister ours(seed);
        std::mt19937 theirs(seed);
        for (int n = 0; n < 3000; ++n)
            ASSERT_EQ(ours(), static_cast<std::uint32_t>(theirs())) << n;
        // Seeding again starts the sequence over.
        ours.seed(seed + 1);
        theirs.seed(seed + 1);
        for (int n = 0; n < 700; ++n)
            ASSERT_EQ(ours(), static_cast<std::uint32_t>(theirs())) << n;
    }
}

// The masking of CreateMask written out step by step, with ShortSolve taken from `solver` (the
// engine's own or the tests' cell-by-cell reference) and the draws from `draws`. What the
// generator's short cuts must reproduce exactly.
template <typename Solver>
int literalCreateMask(
    TSudokuEngine& draws, Solver& solver, int X, TDoneAr C2Ar, TDoneAr& DoneAr, TSaveAr& SaveAr)
{
    const auto commit = [&](const TDoneAr& puzzle) {
        DoneAr = puzzle;
        for (std::size_t p = 0; p < 81; ++p)
            SaveAr.at(p) = puzzle.at(p);
    };
    int Result = 0;
    TDoneAr CAr;
    for (int T = 1; T <= X; ++T) {
        if (T > 1)
            C2Ar = CAr;
        int Count = 0;
        do {
            CAr = C2Ar;
            int I = 0;
            int J = 0;
            do {
                I = draws.RandomRange(1, 10);
                J = draws.RandomRange(1, 10);
            } while (CAr[I][J] == 0);
            CAr[I][J] = 0;
            ++Count;
            if (Count > 250) {
                commit(C2Ar);
                return 82 - T;
            }
        } while (!solver.ShortSolve(CAr));
        Result = 82 - T;
    }
    commit(C2Ar);
    return Result;
}

struct LiteralCase
{
    int level;
    std::uint32_t firstSeed;
    int seeds;
    bool reference; // ShortSolve of the tests' reference instead of the engine's
};

void PrintTo(const LiteralCase& c, std::ostream* os)
{
    *os << "level " << c.level << ", seeds " << c.firstSeed << " + " << c.seeds
        << (c.reference ? ", reference" : ", engine");
}

class EngineGenerateLiteral : public ::testing::TestWithParam<LiteralCase>
{ };

// After a new game DoneAr, SaveAr, WorkAr, the result and the generator's next draw are what the
// step-by-step masking leaves, seed by seed.
TEST_P(EngineGenerateLiteral, ShortCutsLeaveWhatTheStepByStepMaskingLeaves)
{
    const LiteralCase c = GetParam();
    for (std::uint32_t seed = c.firstSeed; seed < c.firstSeed + static_cast<std::uint32_t>(c.seeds);
         ++seed) {
        SCOPED_TRACE(seed);
        TSudokuEngine engine;
        engine.Randomize(seed);
        const int result = engine.GeneratePuzzle(c.level);

        TSudokuEngine replay;
        replay.Randomize(seed);
        do {
            replay.LeereFelder();
            replay.Perm3x();
        } while (!replay.BTSolve(replay.DoneAr));
        const int X = replay.GetSchwierigkeitsgrad(c.level);
        TDoneAr DoneAr;
        TSaveAr SaveAr;
        int expected = 0;
        TWorkAr WorkAr;
        if (c.reference) {
            test::Reference solver;
            solver.WorkAr = replay.WorkAr;
            expected = literalCreateMask(replay, solver, X, replay.DoneAr, DoneAr, SaveAr);
            WorkAr = solver.WorkAr;
        } else {
            TSudokuEngine solver;
            solver.WorkAr = replay.WorkAr;
            expected = literalCreateMask(replay, solver, X, replay.DoneAr, DoneAr, SaveAr);
            WorkAr = solver.WorkAr;
        }
        ASSERT_EQ(result, expected);
        ASSERT_EQ(test::text(engine.DoneAr), test::text(DoneAr));
        ASSERT_EQ(engine.SaveAr, SaveAr);
        ASSERT_EQ(engine.WorkAr, WorkAr);
        ASSERT_EQ(engine.RandomRange(0, 1 << 30), replay.RandomRange(0, 1 << 30));
    }
}

std::string literalName(const ::testing::TestParamInfo<LiteralCase>& info)
{
    const char* const names[] = { "leicht", "mittel", "schwer", "sehrSchwer" };
    return std::string(names[info.param.level]) + (info.param.reference ? "Reference" : "Engine");
}

INSTANTIATE_TEST_SUITE_P(EngineLevels, EngineGenerateLiteral,
    ::testing::Values(LiteralCase { 0, 1, 400, false }, LiteralCase { 1, 1, 400, false },
        LiteralCase { 2, 1, 400, false }, LiteralCase { 3, 1, 400, false },
        LiteralCase { 0, 5001, 30, true }, LiteralCase { 1, 5001, 30, true },
        LiteralCase { 2, 5001, 30, true }, LiteralCase { 3, 5001, 15, true }),
    literalName);

// A caller's own grid: complete (the short cuts) or not (step by step), the masking leaves what
// the step-by-step masking leaves.
TEST(EngineCreateMask, CallersGridsLeaveWhatTheStepByStepMaskingLeaves)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TDoneAr grid = test::solvedGrid();
        std::mt19937 random(seed);
        const int emptied = seed % 5 == 0 ? 0 : static_cast<int>(seed % 7) + 1;
        for (int n = 0; n < emptied; ++n)
            grid.at(random() % 81) = 0;
        const int X = 20 + static_cast<int>(seed % 40);

        TSudokuEngine engine;
        engine.Randomize(seed);
        const int result = engine.CreateMask(static_cast<std::uint8_t>(X), grid);

        TSudokuEngine draws;
        draws.Randomize(seed);
        TSudokuEngine solver;
        TDoneAr DoneAr;
        TSaveAr SaveAr;
        ASSERT_EQ(result, literalCreateMask(draws, solver, X, grid, DoneAr, SaveAr));
        ASSERT_EQ(test::text(engine.DoneAr), test::text(DoneAr));
        ASSERT_EQ(engine.SaveAr, SaveAr);
        ASSERT_EQ(engine.WorkAr, solver.WorkAr);
        ASSERT_EQ(engine.RandomRange(0, 1 << 30), draws.RandomRange(0, 1 << 30));
    }
}

// FNV-1a over bytes.
struct Fnv
{
    std::uint64_t h = 1469598103934665603u;
    void add(std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211u;
        }
    }
};

// Fingerprints recorded from the generator as it was before its short cuts: per level, one new
// game for each of the seeds 1..2000 (result, DoneAr, SaveAr, WorkAr and the next draw) and 500
// games in a row from one seed (DoneAr and WorkAr). Any change to a puzzle of any of these seeds,
// or to the generator's state after it, shows here.
TEST(EngineGenerateGolden, FingerprintsOfTheUnchangedGenerator)
{
    struct Case
    {
        int level;
        std::uint64_t seeds;
        std::uint64_t sequence;
    };
    const Case cases[] = {
        { 0, 0xe1a6d04a0b8c08adu, 0x551a53564ae8e881u },
        { 1, 0xf471d6fc590a474au, 0x47729ac5d4472df6u },
        { 2, 0xb1ec0b2727b5f3a5u, 0x9662304899e143eau },
        { 3, 0x820b1c1ff276a70fu, 0x27304fd7973566a6u },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fnv f;
        for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
            TSudokuEngine e;
            e.Randomize(seed);
            const int r = e.GeneratePuzzle(c.level);
            f.add(static_cast<std::uint64_t>(r), 1);
            for (std::size_t p = 0; p < 81; ++p) {
                f.add(e.DoneAr.at(p), 1);
                f.add(e.SaveAr.at(p), 2);
                f.add(e.WorkAr.at(p), 2);
            }
            f.add(static_cast<std::uint32_t>(e.RandomRange(0, 1 << 30)), 4);
        }
        EXPECT_EQ(f.h, c.seeds);

        Fnv g;
        TSudokuEngine e;
        e.Randomize(4242u + static_cast<std::uint32_t>(c.level));
        for (int n = 0; n < 500; ++n) {
            e.GeneratePuzzle(c.level);
            for (std::size_t p = 0; p < 81; ++p) {
                g.add(e.DoneAr.at(p), 1);
                g.add(e.WorkAr.at(p), 2);
            }
        }
        EXPECT_EQ(g.h, c.sequence);
    }
}

// The masking's closure test against ShortSolve itself, on every cell of puzzles cut at random
// from generated grids, as the committed puzzle shrinks.
TEST(EngineMaskingClosure, AnswersWhatShortSolveAnswers)
{
    int accepted = 0;
    int refused = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        TSudokuEngine engine;
        engine.Randomize(seed);
        do {
            engine.LeereFelder();
            engine.Perm3x();
        } while (!engine.BTSolve(engine.DoneAr));
        TDoneAr puzzle = engine.DoneAr;
        detail::MaskingClosure closure(puzzle);
        std::mt19937 random(seed);
        std::vector<int> order(81);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        TSudokuEngine judge;
        for (const int p : order) {
            // Every cell still holding a digit, before this removal is decided.
            for (int q = 0; q < 81; ++q) {
                if (puzzle.at(static_cast<std::size_t>(q)) == 0)
                    continue;
                TDoneAr without = puzzle;
                without.at(static_cast<std::size_t>(q)) = 0;
                ASSERT_EQ(closure.closesWithout(q), judge.ShortSolve(without)) << "cell " << q;
            }
            TDoneAr without = puzzle;
            without.at(static_cast<std::size_t>(p)) = 0;
            if (judge.ShortSolve(without)) {
                closure.remove(p);
                puzzle = without;
                ++accepted;
            } else {
                ++refused;
            }
        }
    }
    // Both answers occur often.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

} // namespace
} // namespace vorlik
