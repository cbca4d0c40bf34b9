// vorlik-sudoku-cli as a user runs it: arguments, standard input, output, error stream, status.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vorlik {
namespace {

struct Outcome
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the tool with an argument list (no shell), input from a file, output and error
// stream into files.
Outcome run(const std::vector<std::string>& args, const std::string& input = "")
{
    char pattern[] = "/tmp/vorlik-cli-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr)
        throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path folder(dir);
    std::ofstream(folder / "in", std::ios::binary) << input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (folder / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(
        &files, 1, (folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(
        &files, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv { VORLIK_SUDOKU_CLI };
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, VORLIK_SUDOKU_CLI, &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    if (spawned == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        outcome.out = slurp(folder / "out");
        outcome.err = slurp(folder / "err");
    }
    std::filesystem::remove_all(folder);
    return outcome;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

int countLines(const std::string& text)
{
    return static_cast<int>(lines(text).size());
}

std::string generated(std::uint32_t seed, int level)
{
    TSudokuEngine engine;
    engine.Randomize(seed);
    engine.GeneratePuzzle(level);
    return test::text(engine.DoneAr);
}

TEST(SudokuCli, BadArgumentsGiveOneLineAndStatus2)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        { "frobnicate" },
        { "generate", "--level", "extrem" },
        { "generate", "--level" },
        { "generate", "--level=" },
        { "generate", "--seed", "abc" },
        { "generate", "--seed", "-1" },
        { "generate", "--seed", "+1" },
        { "generate", "--seed", "4294967296" },
        { "generate", "--seed", "12x" },
        { "generate", "--count", "0" },
        { "generate", "--count", "2147483648" },
        { "generate", "--count" },
        { "generate", "--colour", "blue" },
        { "generate", "schwer" },
        { "solve", "extra" },
        { "check", "--level", "1" },
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const Outcome o = run(args, std::string(81, '.') + "\n");
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(countLines(o.err), 1);
        EXPECT_TRUE(o.err.starts_with("vorlik-sudoku-cli: ")) << o.err;
    }
}

TEST(SudokuCli, HelpPrintsUsage)
{
    for (const auto& args :
        std::vector<std::vector<std::string>> { { "--help" }, { "generate", "--help" } }) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 0);
        EXPECT_NE(o.out.find("Usage: vorlik-sudoku-cli"), std::string::npos);
        EXPECT_NE(o.out.find("generate [--level LEVEL] [--seed N] [--count K]"), std::string::npos);
        EXPECT_EQ(o.err, "");
    }
}

TEST(SudokuCli, GenerateSchwerSeed7GivesThreeValidPuzzlesEveryTime)
{
    const std::vector<std::string> args { "generate", "--level", "schwer", "--seed", "7", "--count",
        "3" };
    const Outcome first = run(args);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    const std::vector<std::string> puzzles = lines(first.out);
    ASSERT_EQ(puzzles.size(), 3u);
    // The engine's own sequence from that one seed.
    TSudokuEngine engine;
    engine.Randomize(7);
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        engine.GeneratePuzzle(2);
        EXPECT_EQ(puzzle, test::text(engine.DoneAr));
        ASSERT_EQ(puzzle.size(), 81u);
        EXPECT_EQ(puzzle.find_first_not_of(".123456789"), std::string::npos);
        const TDoneAr grid = test::board(puzzle);
        EXPECT_GE(test::givens(grid), 27);
        EXPECT_EQ(test::countSolutions(grid, 2), 1);
        EXPECT_TRUE(TSudokuEngine().ShortSolve(grid));
    }
    EXPECT_EQ(std::set<std::string>(puzzles.begin(), puzzles.end()).size(), 3u);
    EXPECT_EQ(run(args).out, first.out);
}

TEST(SudokuCli, LevelsByNameAndIndex)
{
    struct Case
    {
        std::vector<std::string> args;
        int level;
    };
    const std::vector<Case> cases = {
        { { "generate", "--seed", "5" }, 1 },
        { { "generate", "--seed=5", "--level=leicht" }, 0 },
        { { "generate", "--level", "0", "--seed", "5" }, 0 },
        { { "generate", "--level", "mittel", "--seed", "5" }, 1 },
        { { "generate", "--level", "2", "--seed", "5" }, 2 },
        { { "generate", "--level", "sehr-schwer", "--seed", "5" }, 3 },
        { { "generate", "--level", "sehr schwer", "--seed", "5" }, 3 },
        { { "generate", "--level", "3", "--seed", "5", "--count", "1" }, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, generated(5, c.level) + "\n");
    }
    EXPECT_EQ(run({ "generate", "--seed", "4294967295" }).out, generated(4294967295u, 1) + "\n");
}

TEST(SudokuCli, GenerateWithoutSeedStillGivesAPuzzle)
{
    const Outcome o = run({ "generate", "--level", "leicht", "--count", "2" });
    ASSERT_EQ(o.status, 0);
    const std::vector<std::string> puzzles = lines(o.out);
    ASSERT_EQ(puzzles.size(), 2u);
    for (const std::string& p : puzzles)
        EXPECT_EQ(test::countSolutions(test::board(p), 2), 1);
}

const std::string kKeineLoesung = "Es existiert keine gültige Lösung.";
const std::string kNichtAlle = "Es sind nicht alle Zellen ausgefüllt!";

TEST(SudokuCli, SolveAnswersEachLineAndNamesTheBadOnes)
{
    const std::string puzzle = generated(3, 0);
    std::string solution;
    {
        TDoneAr s;
        test::countSolutions(test::board(puzzle), 1, &s);
        solution = test::text(s);
    }
    std::string zeros = puzzle;
    std::string xs = puzzle;
    for (std::size_t p = 0; p < 81; ++p) {
        if (puzzle[p] == '.') {
            zeros[p] = '0';
            xs[p] = 'X';
        }
    }
    const std::string dots(81, '.');
    const std::string rowClash = "5...5" + std::string(76, '.');
    const std::string input = puzzle + "\n" //
        + "123\n" //
        + zeros + "\r\n" //
        + xs + "\n" //
        + dots + "\n" //
        + rowClash + "\n" //
        + "a" + dots.substr(1) + "\n" //
        + "\n" //
        + puzzle; // no newline at the end
    const Outcome o = run({ "solve" }, input);
    EXPECT_EQ(o.status, 1);
    const std::string fertig = "\t" + dots + "\tFertig.";
    const std::vector<std::string> expected = {
        solution + fertig,
        solution + fertig,
        solution + fertig,
        std::string(81, 'X') + fertig,
        "5XXX5" + std::string(76, 'X') + "\t#...#" + std::string(76, '.') + "\t" + kKeineLoesung,
        solution + fertig,
    };
    EXPECT_EQ(lines(o.out), expected);
    const std::vector<std::string> errors = lines(o.err);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].starts_with("vorlik-sudoku-cli: line 2: ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("vorlik-sudoku-cli: line 7: ")) << errors[1];
    EXPECT_NE(errors[1].find("'a'"), std::string::npos);
    EXPECT_TRUE(errors[2].starts_with("vorlik-sudoku-cli: line 8: ")) << errors[2];
}

TEST(SudokuCli, CheckAnswersEachLine)
{
    const TDoneAr S = test::solvedGrid();
    const std::string solved = test::text(S);
    std::string wrong = solved;
    wrong[0] = solved[1]; // (1, 1) takes the digit of (1, 2): the row partner is in block 1
    std::string withX = solved;
    withX[40] = 'X';
    std::string twoInRow = std::string(81, '.');
    twoInRow[9] = '4';
    twoInRow[16] = '4';
    const std::string dots(81, '.');
    const std::string input
        = dots + "\n" + solved + "\n" + wrong + "\n" + withX + "\n" + twoInRow + "\n" + "1234\n";
    const Outcome o = run({ "check" }, input);
    EXPECT_EQ(o.status, 1);

    // (1, 2)'s digit also stands in column 1, at the row the shifted pattern puts it.
    std::string wrongMask = dots;
    wrongMask[0] = '#';
    wrongMask[1] = '#';
    for (int I = 2; I <= 9; ++I) {
        if (S[I][1] == S[1][2])
            wrongMask[static_cast<std::size_t>(9 * (I - 1))] = '#';
    }
    std::string twoInRowMask = dots;
    twoInRowMask[9] = '#';
    twoInRowMask[16] = '#';
    const std::vector<std::string> expected = {
        dots + "\t" + kNichtAlle,
        dots + "\tBravo, alles richtig!",
        wrongMask + "\t3 Fehler gefunden!",
        dots + "\t" + kNichtAlle,
        twoInRowMask + "\t" + kNichtAlle,
    };
    EXPECT_EQ(lines(o.out), expected);
    ASSERT_EQ(countLines(o.err), 1);
    EXPECT_TRUE(o.err.starts_with("vorlik-sudoku-cli: line 6: ")) << o.err;
}

TEST(SudokuCli, EmptyInputAnswersNothing)
{
    for (const char* command : { "solve", "check" }) {
        const Outcome o = run({ command }, "");
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "");
    }
}

} // namespace
} // namespace vorlik
