// The completion a solution page shows: exactly one full grid keeps the board's digits, checked
// against the independent counting solver of the engine tests.

#include "booklet/completion.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace vorlik::booklet {
namespace {

// Gives boards to CompleteBoard as captions and compares its answer with test::countSolutions, a
// solver that shares no call with it here. captionsOf makes the captions, and
// expectAgreesWithReference compares kind and grid for the named boards, the generated puzzles and
// the random ones. The named boards also carry the expected kind, so a mistake in the table shows
// as well. The remaining tests cover the search budget that a caller passes from board to board,
// the text for clashing givens and the words for the answers that are not unique.
TCaptionAr captionsOf(const TDoneAr& grid)
{
    TCaptionAr captions;
    // A 5 becomes the character '5', while 0 becomes '\0', the caption of an empty cell.
    for (std::size_t p = 0; p < 81; ++p)
        captions.at(p) = grid.at(p) != 0 ? static_cast<char>('0' + grid.at(p)) : '\0';
    return captions;
}

// What the reference solver says the result must be.
void expectAgreesWithReference(TSudokuEngine& engine, const TDoneAr& board)
{
    // Filled by the reference and compared only when it counts one solution, since a grid proves
    // nothing for the other answers.
    TDoneAr first;
    const int count = test::countSolutions(board, 2, &first);
    const CompletionResult result = CompleteBoard(engine, captionsOf(board));
    SCOPED_TRACE(test::text(board));
    switch (count) {
    case 0:
        EXPECT_EQ(result.kind, Completion::None);
        break;
    case 1:
        // A wrong kind ends the helper here, before the grid is compared, but the calling test
        // goes on with its next board. Undecided matches none of the three branches, so a search
        // that runs out of steps also fails.
        ASSERT_EQ(result.kind, Completion::Unique);
        EXPECT_EQ(result.grid, first);
        break;
    default:
        EXPECT_EQ(result.kind, Completion::Several);
        break;
    }
}

struct BoardCase
{
    const char* name;
    const char* board;
    Completion kind;
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the bytes of
// the struct.
void PrintTo(const BoardCase& c, std::ostream* out)
{
    *out << c.name;
}

class CompletionTable : public ::testing::TestWithParam<BoardCase>
{ };

TEST_P(CompletionTable, AgreesWithTheCountingSolver)
{
    const BoardCase& c = GetParam();
    TSudokuEngine engine;
    const TDoneAr board = test::board(c.board);
    // The same engine completes the board again in expectAgreesWithReference, so an answer that
    // depended on what the first run left in the engine could show up there.
    const CompletionResult result = CompleteBoard(engine, captionsOf(board));
    EXPECT_EQ(result.kind, c.kind);
    expectAgreesWithReference(engine, board);
    if (result.kind == Completion::Unique) {
        EXPECT_TRUE(test::isCompleteAndValid(result.grid));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, CompletionTable,
    ::testing::Values(
        // Naked and hidden singles finish it.
        BoardCase { "SinglesPuzzle",
            "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
            Completion::Unique },
        // The singles stall at once; only the search finishes it, and finds one completion.
        BoardCase { "NeedsTheSearch",
            "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
            Completion::Unique },
        BoardCase { "AlreadySolved",
            "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
            Completion::Unique },
        BoardCase { "Empty",
            ".................................................................................",
            Completion::Several },
        // A solved grid without the four corners of a rectangle whose digits can swap.
        BoardCase { "TwoCompletions",
            "53467891267219534819834256785976.42.42685.79.713924856961537284287419635345286179",
            Completion::Several },
        BoardCase { "ClashingGivens",
            "55...............................................................................",
            Completion::None },
        // Row 1 leaves its last cell only the 9 that column 9 already holds.
        BoardCase { "CellWithoutDigit",
            "12345678.........9...............................................................",
            Completion::None }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CompleteBoard, SolvesEveryGeneratedPuzzleAsTheReferenceDoes)
{
    // The board handed on is a reference to generator.DoneAr. The second engine keeps that board
    // out of reach of the work CompleteBoard does in its own engine.
    TSudokuEngine generator;
    TSudokuEngine engine;
    for (int level = 0; level < 4; ++level) {
        generator.Randomize(static_cast<std::uint32_t>(100 + level));
        for (int n = 0; n < 5; ++n) {
            generator.GeneratePuzzle(level);
            expectAgreesWithReference(engine, generator.DoneAr);
        }
    }
}

TEST(CompleteBoard, AgreesWithTheReferenceOnRandomBoards)
{
    // The fixed seed starts the same number sequence on each run, so a failing board can be met
    // again.
    std::mt19937 random(4711);
    TSudokuEngine engine;
    int seen[3] = {};
    for (int n = 0; n < 300; ++n) {
        const TDoneAr board = test::randomBoard(random, test::solvedGrid());
        // The index is capped at 2: seen[0] counts boards without a solution, seen[1] those with
        // one and seen[2] those with several.
        seen[std::min(test::countSolutions(board, 2), 2)]++;
        expectAgreesWithReference(engine, board);
    }
    // The boards reach all three answers.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(CompleteBoard, ASharedBudgetBoundsTheSearchOfManyBoards)
{
    TSudokuEngine engine;
    // The singles leave an empty board open: the search needs steps.
    const TCaptionAr open = captionsOf(TDoneAr {});
    // The budget is passed by reference and read back after the call. At 0 the search cannot
    // start, and the answer is Undecided rather than a wrong None.
    std::int64_t budget = 0;
    EXPECT_EQ(CompleteBoard(engine, open, budget).kind, Completion::Undecided);
    EXPECT_EQ(budget, 0);
    // With the full budget the same board is answered. What is left lies strictly between 0 and
    // kMaxSearchSteps, which shows that the steps were taken from the caller's variable.
    budget = kMaxSearchSteps;
    EXPECT_EQ(CompleteBoard(engine, open, budget).kind, Completion::Several);
    EXPECT_GT(budget, 0);
    EXPECT_LT(budget, kMaxSearchSteps);
    // A puzzle the singles solve takes nothing from the budget, even an empty one.
    TSudokuEngine generator;
    generator.Randomize(9);
    generator.GeneratePuzzle(3);
    std::int64_t none = 0;
    EXPECT_EQ(CompleteBoard(engine, captionsOf(generator.DoneAr), none).kind, Completion::Unique);
}

TEST(FindClash, NamesTheFirstUnitThatHoldsADigitTwice)
{
    // Each clash is confined to one kind of unit. The two 3s stand at positions 40 and 50, which
    // are row 5, column 5 and row 6, column 6, so they share block 5 but neither a row nor a
    // column. The two 7s at positions 8 and 80 share only column 9.
    const struct
    {
        const char* name;
        std::string board;
        std::optional<std::string> clash;
    } cases[] = {
        { "none", std::string(81, '.'), std::nullopt },
        { "row", "5.......5" + std::string(72, '.'), "two 5s in row 1" },
        { "column", std::string(8, '.') + "7" + std::string(71, '.') + "7", "two 7s in column 9" },
        { "block", std::string(40, '.') + "3" + std::string(9, '.') + "3" + std::string(30, '.'),
            "two 3s in block 5" },
        { "generated puzzle", test::text(test::solvedGrid()), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindClash(captionsOf(test::board(c.board))), c.clash);
    }
}

TEST(CompleteBoard, EveryAnswerButUniqueHasItsOwnWords)
{
    const std::string none = Describe(Completion::None);
    const std::string several = Describe(Completion::Several);
    const std::string undecided = Describe(Completion::Undecided);
    // Only a telling phrase is looked for, so the rest of each sentence can change without
    // breaking the test.
    EXPECT_NE(none.find("no completion"), std::string::npos);
    EXPECT_NE(several.find("more than one completion"), std::string::npos);
    EXPECT_NE(undecided.find("search limit"), std::string::npos);
}

} // namespace
} // namespace vorlik::booklet
