// Reading the boards of a booklet: every line through the engine's board-line reader, bad lines
// named with their number, memory bounded whatever the input.

#include "booklet/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vorlik::booklet {
namespace {

// Feeds text to ReadBoards through string streams and checks the BoardList it fills: the boards
// kept, the messages for bad lines and the point where reading stops. Boards and problems add up
// in one list over several inputs, so the tests of that call ReadBoards repeatedly on the same
// list, while read starts from an empty one. The well-formed line below is cut, lengthened or
// joined to make the other inputs.
const std::string kPuzzle
    = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

BoardList read(const std::string& text, const std::string& source = {})
{
    std::istringstream in(text);
    BoardList list;
    ReadBoards(in, source, list);
    return list;
}

struct InputCase
{
    const char* name;
    // A std::string rather than a C string, because the NulByte case holds a zero byte that would
    // end a C string early.
    std::string text;
    std::size_t boards;
    const char* problem; // nullptr: no problem; else a part of the only message
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadBoardsTable : public ::testing::TestWithParam<InputCase>
{ };

TEST_P(ReadBoardsTable, CountsBoardsAndNamesTheBadLine)
{
    const InputCase& c = GetParam();
    const BoardList list = read(c.text);
    EXPECT_EQ(list.boards.size(), c.boards);
    if (c.problem == nullptr) {
        EXPECT_TRUE(list.Ok());
        EXPECT_TRUE(list.problems.empty());
    } else {
        // The assertion guards the access to problems[0] below, which would be out of range on an
        // empty list.
        ASSERT_EQ(list.problems.size(), 1u);
        EXPECT_EQ(list.problemCount, 1u);
        EXPECT_NE(list.problems[0].find(c.problem), std::string::npos) << list.problems[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadBoardsTable,
    ::testing::Values(InputCase { "Empty", "", 0, nullptr },
        InputCase { "OneLine", kPuzzle + "\n", 1, nullptr },
        InputCase { "NoFinalLineEnd", kPuzzle + "\n" + kPuzzle, 2, nullptr },
        InputCase { "CarriageReturns", kPuzzle + "\r\n" + kPuzzle + "\r\n", 2, nullptr },
        InputCase {
            "ZeroAndXAreEmpty", std::string(40, '0') + std::string(41, 'X') + "\n", 1, nullptr },
        InputCase { "BlankLineBetween", kPuzzle + "\n\n" + kPuzzle + "\n", 2,
            "line 2: expected 81 characters" },
        InputCase { "StrayCharacter", kPuzzle + "\n" + kPuzzle.substr(0, 80) + "a\n", 1,
            "line 2: character 81 is 'a'" },
        InputCase { "TooShort", kPuzzle.substr(0, 80) + "\n", 0, "line 1: expected 81 characters" },
        InputCase { "TooLong", kPuzzle + "1\n", 0, "got 82" },
        InputCase { "NulByte", std::string(1, '\0') + kPuzzle.substr(1) + "\n", 0, "\\x00" },
        InputCase { "Blank", "   \n", 0, "character 1 is ' '" },
        InputCase { "HugeLine", std::string(50000, '1') + "\n" + kPuzzle + "\n", 1,
            "line 1: longer than 1024 characters" },
        InputCase { "LevelAfterTab", kPuzzle + "\tschwer\r\n" + kPuzzle + "\t3\n", 2, nullptr },
        InputCase {
            "UnknownLevel", kPuzzle + "\tschwierig\n", 0, "line 1: unknown level after the tab" },
        InputCase { "EmptyLevel", kPuzzle + "\t\n", 0, "line 1: unknown level after the tab" },
        InputCase { "ShortBoardBeforeTab", kPuzzle.substr(1) + "\tleicht\n", 0,
            "line 1: expected 81 characters" },
        InputCase { "ByteOrderMark", "\xEF\xBB\xBF" + kPuzzle + "\n" + kPuzzle + "\n", 1,
            "line 1: starts with a byte-order mark (U+FEFF)" }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ReadBoards, KeepsTheCaptionsAndWhereEachBoardCameFrom)
{
    std::istringstream first(kPuzzle + "\n");
    std::istringstream second(std::string(81, 'X') + "\n" + kPuzzle + "\n");
    BoardList list;
    ReadBoards(first, {}, list);
    ReadBoards(second, "heft.txt", list);
    ASSERT_EQ(list.boards.size(), 3u);
    EXPECT_EQ(list.Where(list.boards[0]), "line 1");
    EXPECT_EQ(list.Where(list.boards[2]), "heft.txt: line 2");
    for (std::size_t p = 0; p < 81; ++p) {
        const char ch = kPuzzle[p];
        EXPECT_EQ(list.boards[0].captions.at(p), ch == '.' ? '\0' : ch) << p;
        // The reader keeps 'X' as the game's caption; the page prints it as an empty cell.
        EXPECT_EQ(list.boards[1].captions.at(p), 'X') << p;
    }
}

TEST(ReadBoards, NamesTheFileAndReportsOnlyTheFirstBadLines)
{
    std::string text;
    // Bad lines get the odd numbers 1 to 29 and good ones the even numbers, so both kinds number
    // 15.
    for (int i = 0; i < 15; ++i)
        text += "bad\n" + kPuzzle + "\n";
    const BoardList list = read(text, "heft.txt");
    EXPECT_EQ(list.boards.size(), 15u);
    EXPECT_EQ(list.problemCount, 15u);
    ASSERT_EQ(list.problems.size(), kMaxReportedProblems);
    // Searching backwards from position 0 with rfind succeeds only if the message begins with the
    // text.
    EXPECT_EQ(list.problems[0].rfind("heft.txt: line 1: character 1 is 'b'", 0), 0u)
        << list.problems[0];
    // The tenth bad line is number 2 * 9 + 1 = 19.
    EXPECT_EQ(list.problems[9].rfind("heft.txt: line 19: ", 0), 0u) << list.problems[9];
}

TEST(ReadBoards, TakesEachBoardsOwnLevelInTheGamesSpelling)
{
    // The hyphenated name and the number come out as the game's own names. A line without a tab
    // keeps an empty level, which leaves room for a level given for the whole booklet.
    const BoardList list = read(kPuzzle + "\tsehr-schwer\n" + kPuzzle + "\n" + kPuzzle + "\t0\n");
    ASSERT_EQ(list.boards.size(), 3u);
    EXPECT_EQ(list.boards[0].level, "sehr schwer");
    EXPECT_EQ(list.boards[1].level, "");
    EXPECT_EQ(list.boards[2].level, "leicht");
}

TEST(ReadBoards, StopsReadingAtTheBoardLimit)
{
    std::string text;
    for (std::size_t i = 0; i < kMaxBoards + 50; ++i)
        text += kPuzzle + "\n";
    std::istringstream in(text);
    BoardList list;
    ReadBoards(in, {}, list);
    EXPECT_TRUE(list.stopped);
    // Nothing after the first line beyond the limit was taken from the stream.
    EXPECT_EQ(static_cast<std::size_t>(in.rdbuf()->in_avail()), 49 * (kPuzzle.size() + 1));
    // A further input is not read either.
    std::istringstream more(kPuzzle + "\n");
    // A list that has stopped stays stopped: this call adds neither a board nor a second problem.
    ReadBoards(more, "more.txt", list);
    EXPECT_EQ(list.boards.size(), kMaxBoards);
    EXPECT_EQ(list.problemCount, 1u);
    ASSERT_FALSE(list.problems.empty());
    EXPECT_EQ(
        list.problems[0].rfind("line " + std::to_string(kMaxBoards + 1) + ": more than", 0), 0u)
        << list.problems[0];
}

} // namespace
} // namespace vorlik::booklet
