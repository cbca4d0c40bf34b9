#pragma once
// vorlik-sudoku-print: puzzle booklets. Boards in the command-line tool's line format go one per
// page through the game's page template into one PDF, optionally followed by a page with the
// solution of each puzzle.
//
//   vorlik-sudoku-print [--solutions] [--level LEVEL] [--title TEXT] [--template FILE]
//                       -o FILE [INPUT...]
//
// Exit status: 0 the booklet was written; 1 an input line, a board without a unique solution,
// the template or the output was at fault (nothing written, an existing file left as it was);
// 2 bad arguments (one line on the error stream).

#include "booklet/input.h"
#include "print/report/report.h"
#include "print/reportvariables.h"

#include <QDateTime>
#include <QString>

#include <array>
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
    std::string output;
    std::vector<std::string> inputs; // empty = standard input; "-" = standard input
};

// Reads the arguments (without the program name). Returns the options or the one line that
// tells what is wrong.
std::variant<Options, std::string> ParseArguments(const std::vector<std::string_view>& args);

// The usage text of --help.
std::string_view Usage();

// What one page of the booklet answers for the template's variables, through the game's own
// answers (AnswerReportVariable), exactly as its print command answers them for the board on
// screen.
using PageValues = ReportValues;

// The values of a puzzle page and of a solution page.
PageValues PuzzlePage(const Options& options, const TCaptionAr& board);
PageValues SolutionPage(const Options& options, std::size_t puzzleNumber, const TDoneAr& grid);

// Writes the booklet: the template loaded into `report` is run once per puzzle and then once
// per solution (`solutions` empty = no solution pages), each page painted and dropped before
// the next is built. PAGE# and TOTALPAGES number the pages through the whole booklet.
// Throws report::ReportError; the file at options.output is replaced only when every page was
// written.
void WriteBooklet(report::Report& report, const Options& options, const BoardList& boards,
    const std::vector<TDoneAr>& solutions, const QDateTime& started);

// Everything after the arguments: template, input, solutions, PDF. Needs a QGuiApplication.
// Messages go to `err`, one line each; returns the exit status.
int Run(const Options& options, std::istream& in, std::ostream& err);

} // namespace vorlik::booklet
