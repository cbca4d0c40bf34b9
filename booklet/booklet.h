#pragma once
// vorlik-sudoku-print: puzzle booklets. Boards in the command-line tool's line format go
// through the game's page template into one PDF, one or several puzzles a sheet (--layout),
// optionally followed by the solutions.
//
//   vorlik-sudoku-print [--solutions] [--layout CxR] [--solutions-layout CxR] [--paper PAPER]
//                       [--level LEVEL] [--title TEXT] [--template FILE] -o FILE [INPUT...]
//
// Exit status: 0 the booklet was written; 1 an input (line or read error), a board that clashes
// or has no solution (or not exactly one, with --solutions), the template or the output was at
// fault (nothing written, an existing file left as it was); 2 bad arguments (one line on the
// error stream).

#include "booklet/input.h"
#include "booklet/layout.h"
#include "print/report/report.h"
#include "print/reportvariables.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorlik::booklet {

inline constexpr std::string_view kProgram = "vorlik-sudoku-print";
// A booklet never grows beyond this many pages, whatever the template.
inline constexpr std::size_t kMaxBookletPages = 2 * kMaxBoards;

struct Options
{
    bool help = false;
    bool solutions = false;
    std::string title; // empty = the game's title
    bool titleGiven = false;
    std::string level; // the game's name of the level; empty when not given
    std::string templatePath; // empty = Sudoku.lrf beside the executable
    Layout layout;
    std::optional<Layout> solutionsLayout; // none = as layout
    Paper paper = Paper::A4;
    std::string output; // "-" = standard output
    std::vector<std::string> inputs; // empty = standard input; "-" = standard input
};

// Reads the arguments (without the program name). Returns the options or the one line that
// tells what is wrong. A title with a control character or with bytes that are not UTF-8 is
// wrong.
std::variant<Options, std::string> ParseArguments(const std::vector<std::string_view>& args);

// Whether the booklet goes to standard output ("-" or a name of it such as /dev/stdout).
bool WritesToStandardOutput(const Options& options);

// The usage text of --help.
std::string_view Usage();

// What one page of the booklet answers for the template's variables, through the game's own
// answers (AnswerReportVariable), exactly as its print command answers them for the board on
// screen.
using PageValues = ReportValues;

// The values of a puzzle page and of a solution page. `level` is the puzzle's own level; empty
// = the one of --level.
PageValues PuzzlePage(
    const Options& options, const TCaptionAr& board, const std::string& level = {});
PageValues SolutionPage(const Options& options, std::size_t puzzleNumber, const TDoneAr& grid,
    const std::string& level = {});

// Called after each sheet with the sheets written and the sheets in all.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Builds the sheets of a booklet from a template loaded into a report, in the layouts of the
// options: the template is run once per puzzle and then once per solution, and the sheets are
// composed from those pages one by one. vorlik-sudoku-print writes each sheet into its PDF as it
// comes; the booklet window (vorlik-raetselheft) collects them for the preview.
class SheetBuilder
{
public:
    // Takes the template apart for the options' paper and layouts and gives the report the
    // booklet's title. Throws report::ReportError when the template has no page or no grid.
    SheetBuilder(report::Report& report, const Options& options);

    // The sheets of `puzzles` puzzles and `solutions` solutions.
    std::size_t SheetCount(std::size_t puzzles, std::size_t solutions) const;

    using SheetSink = std::function<void(const report::Page& sheet)>;
    // Builds the sheets of the puzzles, then of the solutions (`solutions` empty = none), and
    // hands each to `sink`, then calls `progress`. PAGE# and TOTALPAGES number the sheets
    // through the whole booklet, DATE and TIME tell `started`. Throws report::ReportError;
    // whatever `sink` or `progress` throw passes through.
    void Build(const BoardList& boards, const std::vector<TDoneAr>& solutions,
        const QDateTime& started, const SheetSink& sink, const Progress& progress = {});

    // The PDF's creator: the game and the booklet printer.
    static QString Creator();

private:
    report::Report& m_report;
    const Options& m_options;
    QString m_title;
    std::optional<PageComposer> m_puzzleSheets;
    std::optional<PageComposer> m_solutionSheets;
};

// Writes the booklet: the template loaded into `report` is run once per puzzle and then once
// per solution (`solutions` empty = no solution pages); the sheets are composed from them in
// the layouts of `options` and painted one by one, each dropped before the next is built.
// PAGE# and TOTALPAGES number the sheets through the whole booklet. Throws
// report::ReportError; a file at options.output is replaced only when every sheet was written,
// a stream ("-", a FIFO, a device) is written in place.
void WriteBooklet(report::Report& report, const Options& options, const BoardList& boards,
    const std::vector<TDoneAr>& solutions, const QDateTime& started, const Progress& progress = {});

// What the check of a booklet's boards found: one line per problem ("[SOURCE: ]line N: what is
// wrong"), at most kMaxReportedProblems of them, and with --solutions the completion of every
// board when there is none.
struct BoardCheck
{
    std::vector<std::string> problems;
    std::size_t problemCount = 0;
    std::vector<TDoneAr> solutions;
};

// Checks every board before anything is written: the givens must not clash and the board must
// have a completion (exactly one, with --solutions). The search shares one budget
// (kMaxTotalSearchSteps).
BoardCheck CheckBoards(const Options& options, const BoardList& boards);

// The moment a booklet is made, for DATE and TIME: the one SOURCE_DATE_EPOCH names (seconds
// since 1970, UTC) when it holds a valid number, else now. A PDF writer pins its creation date
// to the same variable, so that the same boards and options give the same file.
QDateTime BookletMoment();

// Everything after the arguments: template, input, checks of every board, solutions, PDF.
// Needs a QGuiApplication. Standard input is read from the descriptor `stdinFd` (-1: closed).
// Messages go to `err`, one line each; returns the exit status.
int Run(const Options& options, int stdinFd, std::ostream& err);

} // namespace vorlik::booklet
