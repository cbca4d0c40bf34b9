// vorlik-sudoku-cli as a user runs it: arguments, standard input, output, error stream, status.

#include "engine/sudoku_engine.h"
#include "tests/engine/boards.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Starts the command-line tool as a child process and compares its output, error stream and exit
// status with expected values. Most tests go through run(), which takes whole strings, while
// runStreams() wires the child's descriptors by hand for streams that fail, driven by a table of
// StreamCase rows. Expected puzzles come from an engine inside the test, so tool and engine must
// produce the same sequence for a seed. The statuses expected are 0 for success, 1 when an input
// line is malformed, 2 for bad arguments and 3 for a stream that cannot be read or written.
extern char** environ;

namespace vorlik {
namespace {

using test::Outcome;
using test::slurp;

// Starts the tool with an argument list (no shell), input from a file, output and error
// stream into files.
Outcome run(const std::vector<std::string>& args, const std::string& input = "")
{
    // The program's own path comes first, so args holds only what a user types after the program
    // name.
    std::vector<std::string> argv { VORLIK_SUDOKU_CLI };
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProgram(argv, {}, input);
}

// A final newline adds no entry: "a\nb\n" and "a\nb" both give two lines, and empty text gives
// none. A missing last newline therefore goes unnoticed here, and a '\r' would stay in the string.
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

// Gives only the first puzzle after seeding, because each call starts a fresh engine. For later
// puzzles of one run the same engine has to be kept, as the seed 7 test does.
std::string generated(std::uint32_t seed, int level)
{
    TSudokuEngine engine;
    engine.Randomize(seed);
    engine.GeneratePuzzle(level);
    return test::text(engine.DoneAr);
}

TEST(SudokuCli, BadArgumentsGiveOneLineAndStatus2)
{
    // The number rows sit just past the limits: 4294967296 is 2^32, one above the largest seed
    // accepted further down, and 2147483648 is 2^31, one above the largest signed 32-bit count.
    // "--level" as the last word has no value at all, while "--level=" has an empty one; both are
    // refused.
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
        // The brackets show where each argument begins and ends in a failure report; the row
        // without arguments gives an empty trace.
        std::string joined;
        for (const auto& a : args)
            joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        // A well-formed empty board waits on standard input, so a tool that overlooked the extra
        // word in "solve extra" would print an answer and fail the empty output check below.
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
    // Seeded once, before the loop: each GeneratePuzzle call carries on from the one before, so
    // the calls must match the tool's in number, order and level. Seeding inside the loop would
    // start the sequence over for each puzzle.
    engine.Randomize(7);
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        engine.GeneratePuzzle(2);
        EXPECT_EQ(puzzle, test::text(engine.DoneAr));
        // The length is settled before the text is turned into a grid; a wrong length ends the
        // test here.
        ASSERT_EQ(puzzle.size(), 81u);
        EXPECT_EQ(puzzle.find_first_not_of(".123456789"), std::string::npos);
        const TDoneAr grid = test::board(puzzle);
        EXPECT_GE(test::givens(grid), 27);
        EXPECT_EQ(test::countSolutions(grid, 2), 1);
        EXPECT_TRUE(TSudokuEngine().ShortSolve(grid));
    }
    // A set drops duplicates, so a size of 3 means that the puzzles all differ. The second run
    // below must then repeat the first byte for byte.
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
    // The first row names no level and expects index 1, so "mittel" is the default. The others mix
    // both spellings of an option, "--seed 5" and "--seed=5", in either order. "sehr schwer" with
    // its space is one argument, since no shell splits it.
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
    // 4294967295 is 2^32 - 1, the largest seed allowed; one more is refused with status 2.
    EXPECT_EQ(run({ "generate", "--seed", "4294967295" }).out, generated(4294967295u, 1) + "\n");
}

TEST(SudokuCli, WithLevelAddsATabAndTheLevelsName)
{
    const struct
    {
        // This is what is typed, and name is what must be printed: "1" comes back as "mittel", and
        // "sehr-schwer" comes back with a space instead of the hyphen.
        const char* level;
        int index;
        const char* name;
    } cases[] = {
        { "leicht", 0, "leicht" },
        { "1", 1, "mittel" },
        { "schwer", 2, "schwer" },
        { "sehr-schwer", 3, "sehr schwer" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const Outcome o = run({ "generate", "--with-level", "--level", c.level, "--seed", "5" });
        EXPECT_EQ(o.status, 0);
        // The same puzzle as without the option, its level after a tab.
        EXPECT_EQ(o.out, generated(5, c.index) + "\t" + c.name + "\n");
    }
}

TEST(SudokuCli, GenerateWithoutSeedStillGivesAPuzzle)
{
    // Without a seed the text cannot be predicted, so only the number of puzzles and the single
    // solution of each are checked.
    const Outcome o = run({ "generate", "--level", "leicht", "--count", "2" });
    ASSERT_EQ(o.status, 0);
    const std::vector<std::string> puzzles = lines(o.out);
    ASSERT_EQ(puzzles.size(), 2u);
    for (const std::string& p : puzzles)
        EXPECT_EQ(test::countSolutions(test::board(p), 2), 1);
}

// Compared byte for byte, umlauts included. The help file test looks for this sentence and the
// next one on the page of topic 25, so a change of wording has to be made there and in the help
// page too.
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
    // '.', '0' and 'X' all stand for an empty cell, so these copies are the same puzzle in other
    // spellings and must get the same answer.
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
    // Nine lines, of which 2 (too short), 7 (a letter) and 8 (blank) are malformed, which leaves
    // six answers. Bad and blank lines still count in the numbering, and neither "\r\n" nor a
    // missing last newline spoils a board.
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
    // An answer is the board, a mask and a message, separated by tabs. The empty board comes back
    // as 81 'X' and still counts as done. In the clashing row the mask puts '#' under both fives,
    // at columns 1 and 5, and the cells left empty are printed as 'X'.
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
    // Index 40 is row 5, column 5. One emptied cell in a correct grid marks nothing, but the
    // answer changes to the "not all filled" message.
    withX[40] = 'X';
    std::string twoInRow = std::string(81, '.');
    // Indexes 9 and 16 are columns 1 and 8 of row 2. The clash is marked although the grid is
    // unfinished, yet the message still speaks only of the empty cells.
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

// --- Failing streams ---------------------------------------------------------------------------
// The tool's standard streams set up as a user's shell would: output into /dev/full, closed, or
// a pipe read up to its first line and then closed (as `| head -1` does; with SIGPIPE at its
// default action, or ignored, as after `trap '' PIPE`); input from a folder or from a huge
// line. The error stream is one end of a SOCK_SEQPACKET socket pair, which keeps each write
// call as one packet: every row checks that the tool wrote each message in one call.

enum class Output {
    File,
    // Opening /dev/full succeeds, but each write to it fails with "No space left on device", like
    // a full disk.
    DevFull,
    Closed,
    PipeFirstLine, // SIGPIPE at its default action
    PipeFirstLineSigpipeIgnored,
};

// The table fills these fields by position, so their order must stay in step with its rows.
struct StreamCase
{
    std::string name;
    std::vector<std::string> args;
    Output output = Output::File;
    std::string input; // written to a file that becomes standard input
    // The folder itself becomes standard input; `input` is still written to a file, but the child
    // does not see it.
    bool inputIsFolder = false;
    // The exit status, or 128 plus the signal number if a signal ended the tool.
    int status = 0;
    std::vector<std::string> messages; // the error stream, one write call each
    std::string outputStart; // what the output must begin with (File and PipeFirstLine)
    // Bytes of '5' put before `input`, written in pieces: the test itself never holds them, so
    // the tool's peak memory (which counts the test's, up to the start) stays the tool's own.
    std::size_t longLine = 0;
    // At most this much more peak memory than the tool needs for one short board; 0: not checked.
    long maxExtraResidentKb = 0;
};

struct StreamOutcome
{
    // Stays -1 if the tool could not be started, which matches no row.
    int status = -1;
    std::vector<std::string> packets;
    std::string out;
    long residentKb = 0;
};

StreamOutcome runStreams(const StreamCase& c)
{
    // mkdtemp writes the final name over the X's, so this must be a writable array; dir points
    // into it.
    char pattern[] = "/tmp/vorlik-cli-streams-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr)
        throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path folder(dir);
    {
        // The block closes the file, and so flushes it, before the child opens it. A longLine of
        // 64 MiB is written as 64 pieces of 1 MiB; std::min cuts the last piece when the length is
        // not a multiple.
        std::ofstream file(folder / "in", std::ios::binary);
        static const std::string piece(1u << 20, '5');
        for (std::size_t left = c.longLine; left > 0; left -= std::min(left, piece.size()))
            file.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
        file << c.input;
    }

    int errPair[2] = { -1, -1 };
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, errPair) != 0)
        throw std::runtime_error("socketpair failed");
    int outPipe[2] = { -1, -1 };
    const bool pipeOut
        = c.output == Output::PipeFirstLine || c.output == Output::PipeFirstLineSigpipeIgnored;
    // Close-on-exec matters for the read end: if the child inherited it, the pipe would still have
    // a reader after the test closes its own end, and the tool would get neither SIGPIPE nor
    // "Broken pipe". The copy made by dup2 onto descriptor 1 stays open across the exec.
    if (pipeOut && pipe2(outPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string in = c.inputIsFolder ? folder.string() : (folder / "in").string();
    // Opening a folder for reading works; the error comes only with the first read, so it is the
    // tool that has to report it.
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    const std::string out = (folder / "out").string();
    switch (c.output) {
    case Output::File:
        posix_spawn_file_actions_addopen(
            &files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case Output::DevFull:
        posix_spawn_file_actions_addopen(&files, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Output::Closed:
        posix_spawn_file_actions_addclose(&files, 1);
        break;
    case Output::PipeFirstLine:
    case Output::PipeFirstLineSigpipeIgnored:
        posix_spawn_file_actions_adddup2(&files, outPipe[1], 1);
        break;
    }
    posix_spawn_file_actions_adddup2(&files, errPair[1], 2);

    // The child of a SigpipeIgnored row inherits an ignored SIGPIPE; every other row gets the
    // default action.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    if (c.output == Output::PipeFirstLineSigpipeIgnored) {
        // An ignored signal stays ignored across exec, so the test ignores SIGPIPE itself just for
        // the spawn and restores the old action right after.
        sigaction(SIGPIPE, &ignore, &previous);
    } else {
        // Resets SIGPIPE in the child even if the test was itself started with the signal ignored.
        // The set takes effect only through the POSIX_SPAWN_SETSIGDEF flag below.
        sigaddset(&defaults, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argv { VORLIK_SUDOKU_CLI };
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // These pointers lead into the strings of argv, so argv must not change between here and the
    // spawn.
    std::vector<char*> cargv;
    for (std::string& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, VORLIK_SUDOKU_CLI, &files, &attributes, cargv.data(), environ);
    if (c.output == Output::PipeFirstLineSigpipeIgnored)
        sigaction(SIGPIPE, &previous, nullptr);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // The test's copy of the child's end has to go, or the recv loop would wait forever for an end
    // of stream. The output pipe's write end is closed for the same reason.
    close(errPair[1]);

    StreamOutcome outcome;
    if (pipeOut) {
        close(outPipe[1]);
        // Like `head -1`: read up to the first line end, then close the pipe.
        char ch = 0;
        // Reading byte by byte stops exactly after the first '\n'. The error stream is not drained
        // meanwhile, so a pipe row must not expect so many messages that the tool blocks on them
        // before its first line.
        while (read(outPipe[0], &ch, 1) == 1) {
            outcome.out.push_back(ch);
            if (ch == '\n')
                break;
        }
        close(outPipe[0]);
    }
    if (spawned == 0) {
        // Until the child has closed the error stream; each packet is one write call.
        std::vector<char> packet(65536);
        for (;;) {
            // Each call returns one packet, and any part beyond the 65536 byte buffer would be
            // lost. Zero means the child's end is closed; an error ends the loop too.
            const ssize_t got = recv(errPair[0], packet.data(), packet.size(), 0);
            if (got <= 0)
                break;
            outcome.packets.emplace_back(packet.data(), static_cast<std::size_t>(got));
        }
        int wstatus = 0;
        rusage usage {};
        // Waiting comes after the error stream is drained: with 2000 messages the socket could
        // fill up, and tool and test would wait for each other. wait4 also reports this one
        // child's peak memory.
        wait4(pid, &wstatus, 0, &usage);
        outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        outcome.residentKb = usage.ru_maxrss;
        // Read only after the child has ended, when the file is complete, and before the folder is
        // removed.
        if (c.output == Output::File)
            outcome.out = slurp(folder / "out");
    }
    close(errPair[0]);
    std::filesystem::remove_all(folder);
    return outcome;
}

TEST(SudokuCli, FailingStreamsGiveOneLineAndNoLostError)
{
    const std::string tool = "vorlik-sudoku-cli: ";
    const std::string full = tool + "cannot write standard output: No space left on device\n";
    const std::string dots(81, '.');
    // More answers than a pipe holds, so the tool still writes after the reader is gone.
    std::string manyDots;
    // Each answer line takes 172 bytes, so 5000 of them make 860,000, far above the 64 KiB a Linux
    // pipe holds by default.
    for (int n = 0; n < 5000; ++n)
        manyDots += dots + "\n";
    const std::string solvedDots = std::string(81, 'X') + "\t" + dots + "\t";
    std::string manyBad;
    std::vector<std::string> manyMessages;
    for (int n = 1; n <= 2000; ++n) {
        manyBad += "12345\n";
        manyMessages.push_back(tool + "line " + std::to_string(n)
            + ": expected 81 characters (1-9, '.', '0' or 'X'), got 5\n");
    }
    // The 64 MiB row's input begins with "\r\n", which ends the long line; the '\r' is not
    // counted, so the length is 64 * 1024 * 1024 = 67108864. Its limit of 8 MiB extra memory rules
    // out keeping the line. In the "12a" row the stray letter is reported, not the wrong length of
    // 203.
    const std::vector<StreamCase> cases = {
        { "generate into /dev/full", { "generate", "--seed", "1" }, Output::DevFull, "", false, 3,
            { full }, "", 0, 0 },
        { "many puzzles into /dev/full", { "generate", "--seed", "1", "--count", "20000" },
            Output::DevFull, "", false, 3, { full }, "", 0, 0 },
        { "solve into /dev/full", { "solve" }, Output::DevFull, dots + "\n", false, 3, { full }, "",
            0, 0 },
        { "check into /dev/full", { "check" }, Output::DevFull, dots + "\n", false, 3, { full }, "",
            0, 0 },
        { "help into /dev/full", { "--help" }, Output::DevFull, "", false, 3, { full }, "", 0, 0 },
        { "solve from a folder", { "solve" }, Output::File, "", true, 3,
            { tool + "cannot read standard input: Is a directory\n" }, "", 0, 0 },
        { "check from a folder", { "check" }, Output::File, "", true, 3,
            { tool + "cannot read standard input: Is a directory\n" }, "", 0, 0 },
        { "generate with standard output closed", { "generate", "--seed", "1" }, Output::Closed, "",
            false, 3, { tool + "cannot write standard output: Bad file descriptor\n" }, "", 0, 0 },
        { "solve with standard output closed", { "solve" }, Output::Closed, dots + "\n", false, 3,
            { tool + "cannot write standard output: Bad file descriptor\n" }, "", 0, 0 },
        { "endless generate into head -1, SIGPIPE ignored",
            { "generate", "--seed", "1", "--count", "1000000000" },
            Output::PipeFirstLineSigpipeIgnored, "", false, 3,
            { tool + "cannot write standard output: Broken pipe\n" }, generated(1, 1) + "\n", 0,
            0 },
        // As seq and grep: ended by SIGPIPE without a word, the shell's status 141.
        { "endless generate into head -1 ends quietly by SIGPIPE",
            { "generate", "--seed", "1", "--count", "1000000000" }, Output::PipeFirstLine, "",
            false, 128 + SIGPIPE, {}, generated(1, 1) + "\n", 0, 0 },
        { "solve of many boards into head -1 ends quietly by SIGPIPE", { "solve" },
            Output::PipeFirstLine, manyDots, false, 128 + SIGPIPE, {}, solvedDots, 0, 0 },
        { "a 64 MiB line is counted, not kept", { "check" }, Output::File, "\r\n" + dots + "\n",
            false, 1,
            { tool + "line 1: expected 81 characters (1-9, '.', '0' or 'X'), got 67108864\n" },
            dots + "\t" + kNichtAlle + "\n", 64u << 20, 8 * 1024 },
        { "a stray character within the kept bytes of a long line", { "solve" }, Output::File,
            "12a" + std::string(200, '1') + "\n", false, 1,
            { tool + "line 1: character 3 is 'a'; allowed are 1-9, '.', '0' and 'X'\n" }, "", 0,
            0 },
        { "2000 bad lines, one write call each", { "check" }, Output::File, manyBad, false, 1,
            manyMessages, "", 0, 0 },
    };
    // The peak memory the kernel reports for a child counts the test's own up to the start of
    // the tool, so a row's figure is set against a run of the same tool started just before.
    const StreamCase oneBoard { "one board", { "check" }, Output::File, dots + "\n", false, 0, {},
        "", 0, 0 };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The baseline is taken anew right before each row that needs it, because the test's own
        // memory, which counts in the figure, may have grown since.
        const long baseKb = c.maxExtraResidentKb > 0 ? runStreams(oneBoard).residentKb : 0;
        const StreamOutcome o = runStreams(c);
        EXPECT_EQ(o.status, c.status);
        // A message split over two write calls would arrive as two packets and fail here, even if
        // the joined text were right.
        EXPECT_EQ(o.packets.size(), c.messages.size());
        for (std::size_t n = 0; n < std::min(o.packets.size(), c.messages.size()); ++n) {
            if (o.packets[n] != c.messages[n]) {
                ADD_FAILURE() << "message " << n << ": " << o.packets[n];
                // One lost or extra message shifts all that follow, so only the first difference
                // is reported.
                break;
            }
        }
        // An empty outputStart matches any output, so rows that leave it empty check nothing here.
        EXPECT_TRUE(o.out.starts_with(c.outputStart)) << o.out.substr(0, 200);
        // These are the rows that read from a folder: input that fails at once must not leave a
        // partial answer.
        if (c.output == Output::File && c.status == 3) {
            EXPECT_EQ(o.out, "");
        }
        if (c.maxExtraResidentKb > 0) {
            EXPECT_LT(o.residentKb, baseKb + c.maxExtraResidentKb);
        }
    }
}

} // namespace
} // namespace vorlik
