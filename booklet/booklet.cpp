/*
 * Turns lines of Sudoku boards into a single PDF. ParseArguments makes an Options or an error
 * text; Run takes those options, refuses an output that is also a source, loads the template,
 * reads the boards and has CheckBoards solve them. Only a list without problems reaches
 * WriteBooklet, which picks the output and lets SheetBuilder send finished sheets to the PDF
 * writer one by one. Solutions are matched to boards by index alone, so that check must come
 * before the building. Library errors travel as ReportError up to Run, which words them and
 * returns the exit status.
 */
#include "booklet/booklet.h"

#include "booklet/completion.h"
#include "config/vorlik_config.h"
#include "engine/boardline.h"
#include "print/report/pdfexport.h"
#include "print/report/reporterror.h"

#include "cli/fdstream.h"
#include "cli/reason.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace vorlik::booklet {

namespace {

constexpr std::string_view kUsage
    = "Usage: vorlik-sudoku-print [OPTIONS] -o FILE [INPUT...]\n"
      "\n"
      "Prints puzzles into one PDF booklet through the page template of VORLIK Sudoku,\n"
      "one or several a sheet. Reads the boards from the INPUT files, or from standard\n"
      "input when none is named ('-' names standard input), one per line of 81\n"
      "characters row by row: 1-9 a digit; '.', '0' or 'X' an empty cell; after a tab\n"
      "the puzzle's level may follow. `vorlik-sudoku-cli generate` writes them. Every\n"
      "board is checked first: one whose digits clash or that has no solution is\n"
      "named with its line and nothing is written. A worksheet of six puzzles a page\n"
      "with the solutions, twelve a page, behind them:\n"
      "\n"
      "    vorlik-sudoku-cli generate --level schwer --count 24 --with-level |\n"
      "        vorlik-sudoku-print --layout 2x3 --solutions --solutions-layout 3x4 \\\n"
      "            --title \"Klasse 4b\" -o heft.pdf\n"
      "\n"
      "Options:\n"
      "  -o, --output FILE   the PDF to write; an existing file is replaced only once\n"
      "                      the whole booklet is written; '-' writes to standard\n"
      "                      output, and a FIFO or device is written in place\n"
      "  --layout CxR        puzzles a sheet, columns x rows: 1x1 (default), 1x2, 2x2,\n"
      "                      2x3 ... up to 3x4; each is numbered \"Nr. 1\", \"Nr. 2\", ...\n"
      "  --solutions         after the puzzles, the solution of each (\"Lösung 3\"\n"
      "                      solves \"Nr. 3\"); every board must then have exactly one\n"
      "  --solutions-layout CxR\n"
      "                      the layout of the solutions (default: as --layout)\n"
      "  --paper PAPER       a4 (default), a5 or letter\n"
      "  --level LEVEL       the level of the puzzles whose line names none: leicht,\n"
      "                      mittel, schwer, sehr-schwer (or \"sehr schwer\") or its\n"
      "                      index 0..3; no level is printed when there is none\n"
      "  --title TEXT        the heading of the puzzle sheets and the PDF's title\n"
      "                      (default: VORLIK Sudoku); a long one is set smaller\n"
      "  --template FILE     another page template (default: Sudoku.lrf beside this\n"
      "                      program)\n"
      "  -h, --help          prints this text\n"
      "\n"
      "Progress is shown on standard error when it is a terminal and the run is long.\n"
      "\n"
      "Exit status: 0 the booklet was written; 1 an input that cannot be read, a bad\n"
      "line, a board that clashes or has no solution (or not exactly one, with\n"
      "--solutions), a template or an output error: nothing written; 2 bad arguments.\n";

// The captions "0" to "9", on static text: a booklet of a thousand solutions shows them 81 000
// times, and a copy of a string that owns no data of its own (QString::fromRawData) never
// touches a reference count on its way through the page's values, the built page, the sheet and
// the painter's cache.
const QString& digitCaption(int digit)
{
    // Static storage is required here: fromRawData keeps a pointer to these characters instead of
    // copying them, so they must outlive every caption handed out.
    static constexpr char16_t kDigits[] = u"0123456789";
    static const std::array<QString, 10> captions = [] {
        std::array<QString, 10> made;
        for (std::size_t d = 0; d < 10; ++d)
            made[d] = QString::fromRawData(reinterpret_cast<const QChar*>(kDigits + d), 1);
        return made;
    }();
    // The index is not checked, so callers pass 0 to 9 only: PuzzlePage tests for '1' to '9'
    // first, and SolutionPage tests the range before it asks.
    return captions[static_cast<std::size_t>(digit)];
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString bookletTitle(const Options& options)
{
    // An empty --title counts as given and leaves the heading empty; only a missing option brings
    // in the application's own title.
    return options.titleGiven ? fromUtf8(options.title)
                              : QString::fromUtf8(config::kApplicationTitle);
}

// A text for a message: control characters and bytes that are not UTF-8 shown escaped, at most
// 40 characters.
std::string printable(std::string_view text)
{
    std::string shown;
    // The cast to unsigned char matters: with a signed char, bytes of 0x80 and above would be
    // negative, pass the test below 0x20 and index the hex table wrongly.
    for (const unsigned char ch : text.substr(0, 40)) {
        if (ch < 0x20 || ch == 0x7f) {
            static const char* const hex = "0123456789abcdef";
            shown += "\\x";
            // The high half of the byte comes first, then the low half: 0x1b gives 1 and 11, shown
            // as \x1b.
            shown += hex[ch >> 4];
            shown += hex[ch & 15];
        } else {
            shown += static_cast<char>(ch);
        }
    }
    if (text.size() > 40)
        shown += "...";
    return shown;
}

// What is wrong with a title, or nothing: it becomes the heading and the PDF's title, so it is
// one line of valid UTF-8 text without control characters.
std::optional<std::string> titleProblem(std::string_view title)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so the type must be
    // spelled out here: with auto, hasError below would be asked before a byte had been decoded.
    const QString text = decode(QByteArrayView(title.data(), qsizetype(title.size())));
    if (decode.hasError())
        return std::string("--title is not UTF-8 text");
    for (const QChar ch : text) {
        // A character beyond U+FFFF arrives as two surrogates, whose category is none of the three
        // refused, so an emoji in a title passes.
        const auto category = ch.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph) {
            // The code is padded to four hex digits: a line feed is 10, "a" in base 16, and is
            // reported as U+000A.
            return "--title holds a control character (U+"
                + QString::number(ch.unicode(), 16).rightJustified(4, u'0').toUpper().toStdString()
                + "); it must be one line of text";
        }
    }
    return std::nullopt;
}

// Prints at most kMaxReportedProblems lines and a count of the rest.
void reportProblems(
    std::ostream& err, const std::vector<std::string>& problems, std::size_t problemCount)
{
    for (const std::string& problem : problems)
        err << kProgram << ": " << problem << '\n';
    // The count goes on rising after the list has stopped growing, so the difference is what was
    // left out: 12 counted and 10 kept gives "2 more".
    if (problemCount > problems.size()) {
        err << kProgram << ": " << problemCount - problems.size() << " more problems not shown\n";
    }
}

} // namespace

std::string_view Usage()
{
    return kUsage;
}

// Returns the filled Options, or the text of the first error met from left to right. The checks
// that concern the arguments as a whole, such as the missing -o, wait until the loop is done.
std::variant<Options, std::string> ParseArguments(const std::vector<std::string_view>& args)
{
    Options options;
    bool levelGiven = false;
    bool templateGiven = false;
    bool outputGiven = false;
    bool layoutGiven = false;
    bool solutionsLayoutGiven = false;
    bool paperGiven = false;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is an input and not an option. After "--" every argument is an input, which
        // is how a file whose name starts with a dash can be given.
        if (optionsEnd || arg == "-" || !arg.starts_with('-')) {
            options.inputs.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            // Leaves at once, so --help works without -o; an error in an earlier argument has
            // already been returned by then.
            return options;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only long options are split, at the first '=': "--title=a=b" has the value "a=b", while
        // "-o=x.pdf" stays whole and ends up as an unknown option.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name == "--solutions") {
            if (value)
                return "--solutions takes no value, got '" + std::string(arg) + "'";
            if (options.solutions)
                return std::string("--solutions given twice");
            options.solutions = true;
            continue;
        }
        // Points at the flag of the option that was named, so that one test below catches a
        // repeated option of any name. "-o" and "--output" share a flag and count as the same
        // option.
        bool* given = nullptr;
        if (name == "--level")
            given = &levelGiven;
        else if (name == "--layout")
            given = &layoutGiven;
        else if (name == "--solutions-layout")
            given = &solutionsLayoutGiven;
        else if (name == "--paper")
            given = &paperGiven;
        else if (name == "--title")
            given = &options.titleGiven;
        else if (name == "--template")
            given = &templateGiven;
        else if (name == "-o" || name == "--output")
            given = &outputGiven;
        else
            return "unknown option '" + std::string(arg) + "' (see --help)";
        if (*given)
            return std::string(name) + " given twice";
        *given = true;
        if (!value) {
            if (i + 1 >= args.size())
                return "missing value for " + std::string(name);
            // The next argument is taken as the value whatever it looks like, so "-o -" names
            // standard output. Advancing i keeps the loop from reading it again as an input.
            value = args[++i];
        }
        if (name == "--level") {
            const auto index = ParseLevel(*value);
            if (!index) {
                return "unknown level '" + printable(*value)
                    + "' (leicht, mittel, schwer, sehr-schwer or 0..3)";
            }
            // The name from the table is stored instead of the user's text, so an index such as 2
            // prints as a level name and not as a number.
            options.level = kLevelNames[static_cast<std::size_t>(*index)];
        } else if (name == "--title") {
            if (auto problem = titleProblem(*value))
                return *problem;
            options.title = std::string(*value);
        } else if (name == "--layout" || name == "--solutions-layout") {
            const auto layout = ParseLayout(*value);
            if (!layout) {
                return std::string(name) + " takes columns x rows, at most "
                    + std::to_string(kMaxLayoutColumns) + "x" + std::to_string(kMaxLayoutRows)
                    + " (1x1, 1x2, 2x2, 2x3, 3x4), got '" + printable(*value) + "'";
            }
            if (name == "--layout")
                options.layout = *layout;
            else
                options.solutionsLayout = *layout;
        } else if (name == "--paper") {
            const auto paper = ParsePaper(*value);
            if (!paper)
                return "unknown paper '" + printable(*value) + "' (a4, a5 or letter)";
            options.paper = *paper;
        } else if (name == "--template") {
            if (value->empty())
                return std::string("--template needs a file name");
            options.templatePath = std::string(*value);
        } else {
            if (value->empty())
                return std::string(name) + " needs a file name";
            options.output = std::string(*value);
        }
    }
    if (!outputGiven)
        return std::string("missing -o FILE, the PDF to write (see --help)");
    // Can only be tested after the loop, since --solutions may come after --solutions-layout on
    // the command line.
    if (solutionsLayoutGiven && !options.solutions)
        return std::string("--solutions-layout needs --solutions");
    return options;
}

// Fills the template's values for one puzzle. The level on the board's own line wins over --level;
// with neither, the text stays empty and no level is printed.
PageValues PuzzlePage(const Options& options, const TCaptionAr& board, const std::string& level)
{
    PageValues values;
    values.ueberschrift = bookletTitle(options);
    values.schwierigkeitsgrad = fromUtf8(level.empty() ? options.level : level);
    values.fusszeile = QString::fromUtf8(config::kCopyright);
    for (std::size_t p = 0; p < 81; ++p) {
        // 'X' is an empty cell in the line format: it prints as nothing.
        const char ch = board.at(p);
        if (ch >= '1' && ch <= '9')
            values.cells[p] = digitCaption(ch - '0');
    }
    return values;
}

// The number is the puzzle's place in the whole booklet counted from 1, so the heading "Lösung 3"
// belongs to the third board read.
PageValues SolutionPage(
    const Options& options, std::size_t puzzleNumber, const TDoneAr& grid, const std::string& level)
{
    PageValues values;
    values.ueberschrift = QStringLiteral("Lösung %1").arg(puzzleNumber);
    values.schwierigkeitsgrad = fromUtf8(level.empty() ? options.level : level);
    values.fusszeile = QString::fromUtf8(config::kCopyright);
    for (std::size_t p = 0; p < 81; ++p) {
        const int digit = grid.at(p);
        // A value outside 0 to 9 is printed as a plain number, which keeps it from indexing past
        // the caption table.
        values.cells[p] = digit >= 0 && digit <= 9 ? digitCaption(digit) : QString::number(digit);
    }
    return values;
}

namespace {

bool namesStandardOutput(const std::string& path)
{
    // Compares the spelling only: "./-" is a file called "-" and not standard output.
    return path == "-" || path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1";
}

// Closes a descriptor the booklet opened itself, after the writer that uses it is gone.
struct OwnedFd
{
    // -1 means that nothing is owned. Standard input and output are never stored here, so they
    // stay open when the owner goes out of scope.
    int fd = -1;
    ~OwnedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString levelOf(const Options& options, const InputBoard& board)
{
    // The same precedence as in PuzzlePage and SolutionPage, for the level shown beside each board
    // when a sheet holds several.
    return fromUtf8(board.level.empty() ? options.level : board.level);
}

// The booklet's words for the report facility's messages.
std::string bookletMessage(std::string text)
{
    // Only the start of a message is exchanged and the rest is kept: "Undefined symbol: Foo"
    // becomes "the template asks for an unknown variable: Foo". A text with none of these
    // beginnings passes unchanged.
    static const std::pair<std::string_view, std::string_view> words[] = {
        { "Error while loading report: ", "cannot load the template: " },
        { "Error while exporting report: ", "cannot write the booklet: " },
        { "Undefined symbol: ", "the template asks for an unknown variable: " },
    };
    for (const auto& [from, to] : words) {
        if (text.starts_with(from))
            return std::string(to) + text.substr(from.size());
    }
    return text;
}

} // namespace

bool WritesToStandardOutput(const Options& options)
{
    return namesStandardOutput(options.output);
}

SheetBuilder::SheetBuilder(report::Report& report, const Options& options)
    : m_report(report)
    , m_options(options)
    , m_title(bookletTitle(options))
{
    // After loading, as the game does: a title stored in the template never reaches the page.
    report.SetTitle(m_title);
    // Must come before front(), which is undefined on an empty list.
    if (report.Template().pages.empty())
        throw report::ReportError(QStringLiteral("the template has no page"));
    const report::Page& templatePage = report.Template().pages.front();
    try {
        // Both composers are made even without --solutions, because SheetCount and Build
        // dereference both. The solutions take the puzzles' layout unless they were given their
        // own.
        m_puzzleSheets.emplace(templatePage, options.paper, options.layout);
        m_solutionSheets.emplace(
            templatePage, options.paper, options.solutionsLayout.value_or(options.layout));
    } catch (const std::runtime_error& e) {
        // Rethrown as the report's own error type, the one that Run catches around WriteBooklet.
        throw report::ReportError(QString::fromUtf8(e.what()));
    }
}

QString SheetBuilder::Creator()
{
    // Both values go into a single arg call, so a '%' sequence inside the first could not be
    // mistaken for the second placeholder.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(config::kApplicationTitle),
        QString::fromUtf8(kProgram.data(), static_cast<qsizetype>(kProgram.size())));
}

std::size_t SheetBuilder::SheetCount(std::size_t puzzles, std::size_t solutions) const
{
    const auto sheetsFor = [](std::size_t count, const PageComposer& composer) {
        const auto perPage = static_cast<std::size_t>(composer.GetLayout().PerPage());
        // Rounds up: 7 puzzles at 6 a sheet give (7 + 5) / 6 = 2 sheets, and 0 solutions give 5 /
        // 6 = 0.
        return (count + perPage - 1) / perPage;
    };
    return sheetsFor(puzzles, *m_puzzleSheets) + sheetsFor(solutions, *m_solutionSheets);
}

void SheetBuilder::Build(const BoardList& boards, const std::vector<TDoneAr>& solutions,
    const QDateTime& started, const SheetSink& sink, const Progress& progress)
{
    report::Report& report = m_report;
    const Options& options = m_options;
    const QString& title = m_title;
    const std::size_t total = SheetCount(boards.boards.size(), solutions.size());

    PageValues values;
    // The handler holds a reference to values, not a copy. The loop below refills that one object
    // for each board, and the page being prepared reads whatever it holds at that moment, so
    // values must be set before PreparePage.
    report.OnGetValue = [&values](const QString& ParName, QVariant& ParValue) {
        AnswerReportVariable(values, ParName, ParValue);
    };
    // Counted outside the lambda so that the numbering runs on from puzzles to solutions: 24
    // puzzles at 2x3 fill sheets 1 to 4, and their solutions at 3x4 are sheets 5 and 6 of 6.
    std::size_t sheet = 0;
    std::vector<report::Page> prepared;
    std::vector<Place> places;
    const auto writeSheets = [&](const PageComposer& composer, std::size_t count, bool answers) {
        const auto perPage = static_cast<std::size_t>(composer.GetLayout().PerPage());
        const bool single = perPage == 1;
        const QString heading = answers ? QStringLiteral("Lösungen") : title;
        const double headingSize = composer.TitleSize(heading).value_or(kMinTitlePoints);
        // Each round takes one sheet's boards, the last perhaps fewer: with 7 boards at 6 a sheet
        // the ranges are 0 to 5 and then 6 alone.
        for (std::size_t first = 0; first < count; first += perPage) {
            ++sheet;
            const std::size_t last = std::min(count, first + perPage);
            prepared.clear();
            places.clear();
            bool levelLine = false;
            for (std::size_t i = first; i < last; ++i) {
                const InputBoard& board = boards.boards[i];
                const std::string& level = board.level;
                // solutions[i] must solve boards[i]. That holds because CheckBoards, when
                // solutions are wanted, either stores a grid for a board or reports a problem, and
                // a problem ends the run before this point.
                values = answers ? SolutionPage(options, i + 1, solutions[i], level)
                                 : PuzzlePage(options, board.captions, level);
                // Several solutions share the heading "Lösungen" and are numbered one by one
                // below; a solution alone on its sheet keeps the heading "Lösung n" from
                // SolutionPage.
                if (!single && answers)
                    values.ueberschrift = heading;
                levelLine = single && !values.schwierigkeitsgrad.isEmpty();
                std::optional<report::Page> page = report.PreparePage(0, sheet, total, started);
                if (!page)
                    throw report::ReportError(report.LastError());
                prepared.push_back(std::move(*page));
            }
            // A second loop on purpose: each place points into prepared, and a further push_back
            // could move the pages and leave earlier pointers dangling.
            for (std::size_t i = first; i < last; ++i) {
                Place place;
                place.prepared = &prepared[i - first];
                // A single solution has its number in the heading already, so it gets no second
                // one. A single puzzle does get "Nr. n", since its heading is the title.
                if (!(single && answers)) {
                    place.number
                        = (answers ? QStringLiteral("Lösung %1") : QStringLiteral("Nr. %1"))
                              .arg(i + 1);
                }
                if (!single)
                    place.level = levelOf(options, boards.boards[i]);
                places.push_back(place);
            }
            // Headings of single solutions differ from sheet to sheet, so their size is worked out
            // each time; values still holds the heading of the page just prepared. All other
            // sheets use the size found once before the loop.
            const double size = (single && answers)
                ? composer.TitleSize(values.ueberschrift).value_or(kMinTitlePoints)
                : headingSize;
            sink(composer.Compose(places, size, levelLine));
            if (progress)
                progress(sheet, total);
        }
    };
    writeSheets(*m_puzzleSheets, boards.boards.size(), false);
    writeSheets(*m_solutionSheets, solutions.size(), true);
}

void WriteBooklet(report::Report& report, const Options& options, const BoardList& boards,
    const std::vector<TDoneAr>& solutions, const QDateTime& started, const Progress& progress)
{
    // Built before the output is opened, so a template that the builder rejects leaves the output
    // untouched.
    SheetBuilder builder(report, options);
    const QString title = bookletTitle(options);
    const QString creator = SheetBuilder::Creator();
    // A file is replaced once complete; standard output, a FIFO or a device is written in
    // place (it cannot be replaced, and a pipe's reader takes the pages as they come).
    OwnedFd owned;
    // Declared after owned, so it is destroyed first, and the descriptor is still open while the
    // writer goes away.
    std::unique_ptr<report::PdfPageWriter> writer;
    struct stat status
    { };
    if (namesStandardOutput(options.output)) {
        writer = std::make_unique<report::PdfPageWriter>(
            STDOUT_FILENO, QStringLiteral("standard output"), title, creator);
    } else if (::stat(options.output.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode)) {
        // Without O_CREAT, a FIFO or device that has vanished since the stat is an error and not a
        // new plain file. O_NOCTTY keeps a terminal device from becoming the controlling terminal.
        // Opening a FIFO waits here until a reader has it open.
        owned.fd = ::open(options.output.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (owned.fd < 0) {
            throw report::ReportError(
                report::WriteFailure { report::WriteStep::Export, report::WriteProblem::CannotWrite,
                    QString::fromStdString(cli::EnglishReason(errno)), fromUtf8(options.output) });
        }
        writer = std::make_unique<report::PdfPageWriter>(
            owned.fd, fromUtf8(options.output), title, creator);
    } else {
        writer = std::make_unique<report::PdfPageWriter>(fromUtf8(options.output), title, creator);
    }
    builder.Build(
        boards, solutions, started, [&writer](const report::Page& page) { writer->AddPage(page); },
        progress);
    // Reached only when every sheet has been added: an exception in Build leaves the function
    // without the commit.
    writer->Commit();
}

BoardCheck CheckBoards(const Options& options, const BoardList& boards)
{
    // The search shares one budget, so many hard boards cannot hold the run up for long.
    BoardCheck check;
    TSudokuEngine engine;
    std::int64_t budget = kMaxTotalSearchSteps;
    const auto problem = [&](const InputBoard& board, const std::string& what) {
        // Counts first and stores second, so problemCount is the true total while the list stays
        // at its limit.
        if (++check.problemCount <= kMaxReportedProblems)
            check.problems.push_back(boards.Where(board) + ": " + what);
    };
    for (const InputBoard& board : boards.boards) {
        // A clash is decided by the givens alone, so such a board is reported without using up any
        // of the search budget.
        if (const auto clash = FindClash(board.captions)) {
            problem(board, "the givens clash: " + *clash);
            continue;
        }
        const CompletionResult result = CompleteBoard(engine, board.captions, budget);
        switch (result.kind) {
        case Completion::Unique:
            // Without --solutions the list stays empty, and that is what makes Build write no
            // solution sheets.
            if (options.solutions)
                check.solutions.push_back(result.grid);
            break;
        case Completion::None:
            problem(board, "the board has no solution");
            break;
        // A puzzle with several solutions may still be printed; it is refused only when a solution
        // page would have to choose one of them.
        case Completion::Several:
            if (options.solutions)
                problem(board,
                    "the board has more than one solution, so its solution page would be a "
                    "guess");
            break;
        // Refused even without --solutions, since a board that was not decided may have no
        // solution at all.
        case Completion::Undecided:
            problem(board, "the board could not be decided within the search limit");
            break;
        }
    }
    return check;
}

QDateTime BookletMoment()
{
    // With a usable SOURCE_DATE_EPOCH the booklet carries that moment instead of the current time,
    // so repeated runs can bear the same date.
    return report::PinnedMoment(std::getenv("SOURCE_DATE_EPOCH"))
        .value_or(QDateTime::currentDateTime());
}

int Run(const Options& options, int stdinFd, std::ostream& err)
{
    const QDateTime started = BookletMoment();
    // No named input means standard input, written as "-" so that the loops below need no separate
    // case for it.
    const std::vector<std::string> inputs
        = options.inputs.empty() ? std::vector<std::string> { "-" } : options.inputs;
    // The template's place: the folder of the running executable, as in the game.
    const std::string templatePath = options.templatePath.empty()
        ? (QCoreApplication::applicationDirPath() + QDir::separator()
            + QStringLiteral("Sudoku.lrf"))
              .toStdString()
        : options.templatePath;

    // An output that is one of the inputs (or the template) would be destroyed by the booklet:
    // refused before anything is read or written.
    struct stat out
    { };
    // Standard output may itself be a regular file through a shell redirection, so it is examined
    // through its descriptor and not by name.
    const bool outputExists = namesStandardOutput(options.output)
        ? ::fstat(STDOUT_FILENO, &out) == 0
        : ::stat(options.output.c_str(), &out) == 0;
    if (outputExists && S_ISREG(out.st_mode)) {
        std::vector<std::string> sources = inputs;
        sources.push_back(templatePath);
        for (const std::string& source : sources) {
            struct stat in
            { };
            const bool found
                = source == "-" ? ::fstat(stdinFd, &in) == 0 : ::stat(source.c_str(), &in) == 0;
            // Device and inode together identify a file, so another spelling of the path, a
            // symbolic link or a hard link to the same file is recognised too.
            if (found && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
                // The template was pushed last, so the address of the last element tells it apart
                // from the inputs, even if an input has the same path.
                const std::string what = &source == &sources.back() ? "the template" : "an input";
                err << kProgram << ": the output "
                    << (options.output == "-" ? "(standard output)" : options.output) << " is "
                    << what << " (" << (source == "-" ? "standard input" : source)
                    << "); nothing read or written\n";
                return 1;
            }
        }
    }
    if (namesStandardOutput(options.output) && ::isatty(STDOUT_FILENO)) {
        err << kProgram
            << ": standard output is a terminal; name a file with -o or pipe the PDF on\n";
        return 1;
    }

    report::Report report;
    try {
        report.LoadFromFile(QDir::toNativeSeparators(fromUtf8(templatePath)));
    } catch (const report::ReportError& e) {
        err << kProgram << ": " << bookletMessage(e.what()) << '\n';
        return 1;
    }
    if (report.Template().pages.empty()) {
        err << kProgram << ": " << templatePath << ": the template has no page\n";
        return 1;
    }
    // This composer serves only to try out the title, before any board is read; SheetBuilder makes
    // its own later. A title that does not fit is a bad argument and ends with 2, while a template
    // that cannot be laid out ends with 1.
    try {
        const PageComposer composer(report.Template().pages.front(), options.paper, options.layout);
        if (!composer.TitleSize(bookletTitle(options))) {
            err << kProgram << ": --title is too long for the heading even in " << kMinTitlePoints
                << " pt; shorten it\n";
            return 2;
        }
    } catch (const std::runtime_error& e) {
        err << kProgram << ": " << templatePath << ": " << e.what() << '\n';
        return 1;
    }

    BoardList boards;
    for (const std::string& input : inputs) {
        if (boards.stopped)
            break;
        const bool standard = input == "-";
        const std::string name = standard ? "standard input" : input;
        // Lives for one round of the loop, so each input is closed before the next is opened. The
        // buffer and stream are declared later and therefore go first.
        OwnedFd owned;
        int fd = stdinFd;
        if (!standard) {
            owned.fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
            if (owned.fd < 0) {
                err << kProgram << ": " << input << ": cannot open: " << cli::EnglishReason(errno)
                    << '\n';
                return 1;
            }
            fd = owned.fd;
        }
        struct stat status
        { };
        if (::fstat(fd, &status) != 0) {
            err << kProgram << ": " << name << ": cannot read: " << cli::EnglishReason(errno)
                << '\n';
            return 1;
        }
        // A folder can be opened for reading and fails only at the first read, so it is caught
        // here with a clearer message.
        if (S_ISDIR(status.st_mode)) {
            err << kProgram << ": " << name << ": is a folder, not a file of boards\n";
            return 1;
        }
        cli::FdInBuf buffer(fd);
        std::istream stream(&buffer);
        ReadBoards(stream, standard ? std::string() : input, boards);
        // To the stream a failed read looks just like the end of the input. Without this test, a
        // file that broke off halfway would give a shorter booklet and no error.
        if (buffer.error() != 0) {
            err << kProgram << ": " << name
                << ": cannot read: " << cli::EnglishReason(buffer.error()) << '\n';
            return 1;
        }
    }
    // Tested before the empty list, so that input consisting only of bad lines is reported by its
    // problems and not as having no boards.
    if (!boards.Ok()) {
        reportProblems(err, boards.problems, boards.problemCount);
        err << kProgram << ": no booklet written\n";
        return 1;
    }
    if (boards.boards.empty()) {
        err << kProgram << ": no boards in the input; no booklet written\n";
        return 1;
    }

    // Every board is checked before anything is written.
    const BoardCheck check = CheckBoards(options, boards);
    if (check.problemCount > 0) {
        reportProblems(err, check.problems, check.problemCount);
        err << kProgram << ": no booklet written\n";
        return 1;
    }
    const std::vector<TDoneAr>& solutions = check.solutions;

    // Progress on a terminal only, and only once the run has taken a second.
    Progress progress;
    bool progressShown = false;
    if (::isatty(STDERR_FILENO)) {
        const auto begin = std::chrono::steady_clock::now();
        auto lastShown = begin;
        // begin and lastShown are captured as copies, which the mutable lambda keeps between
        // calls; progressShown is captured by reference because the code below reads it.
        progress = [&, begin, lastShown](std::size_t done, std::size_t total) mutable {
            const auto now = std::chrono::steady_clock::now();
            // Silent for the first second, then at most one update every 200 ms, except that the
            // last sheet is always shown: after an update at 1.0 s, a sheet at 1.1 s is skipped
            // and one at 1.2 s appears.
            if (now - begin < std::chrono::seconds(1)
                || (now - lastShown < std::chrono::milliseconds(200) && done != total))
                return;
            lastShown = now;
            progressShown = true;
            // The carriage return writes over the previous count. No newline follows, so the code
            // after the run ends the line if anything was shown.
            err << '\r' << kProgram << ": sheet " << done << " of " << total << std::flush;
        };
    }
    try {
        WriteBooklet(report, options, boards, solutions, started, progress);
    } catch (const report::ReportError& e) {
        // Ends the open progress line first, or the error message would be appended to the sheet
        // count.
        if (progressShown)
            err << '\n';
        err << kProgram << ": " << bookletMessage(e.what()) << '\n';
        return 1;
    }
    if (progressShown)
        err << '\n';
    return 0;
}

} // namespace vorlik::booklet
