#include "booklet/booklet.h"

#include "booklet/completion.h"
#include "config/vorlik_config.h"
#include "engine/boardline.h"
#include "print/report/pdfexport.h"
#include "print/report/reporterror.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace vorlik::booklet {

namespace {

constexpr std::string_view kUsage
    = "Usage: vorlik-sudoku-print [OPTIONS] -o FILE [INPUT...]\n"
      "\n"
      "Prints puzzles into one PDF booklet, one page each, through the page template of\n"
      "VORLIK Sudoku. Reads the boards from the INPUT files, or from standard input when\n"
      "none is named ('-' names standard input), one per line of 81 characters row by row:\n"
      "1-9 a digit; '.', '0' or 'X' an empty cell. `vorlik-sudoku-cli generate` writes them:\n"
      "\n"
      "    vorlik-sudoku-cli generate --level schwer --count 20 | vorlik-sudoku-print -o heft.pdf\n"
      "\n"
      "Options:\n"
      "  -o, --output FILE   the PDF to write; an existing file is replaced only once the\n"
      "                      whole booklet is written\n"
      "  --solutions         after the puzzles, one page per puzzle with its solution\n"
      "                      (\"Lösung 3\" solves the third puzzle); every board must have\n"
      "                      exactly one\n"
      "  --level LEVEL       the level printed on every page: leicht, mittel, schwer,\n"
      "                      sehr-schwer (or \"sehr schwer\") or its index 0..3; none when\n"
      "                      not given\n"
      "  --title TEXT        the heading of the puzzle pages and the PDF's title\n"
      "                      (default: VORLIK Sudoku)\n"
      "  --template FILE     another page template (default: Sudoku.lrf beside this\n"
      "                      program)\n"
      "  -h, --help          prints this text\n"
      "\n"
      "Exit status: 0 the booklet was written; 1 a bad input line, a board without exactly\n"
      "one solution (with --solutions), a template or an output error: nothing written;\n"
      "2 bad arguments.\n";

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString bookletTitle(const Options& options)
{
    return options.titleGiven ? fromUtf8(options.title)
                              : QString::fromUtf8(config::kApplicationTitle);
}

// Prints at most kMaxReportedProblems lines and a count of the rest.
void reportProblems(
    std::ostream& err, const std::vector<std::string>& problems, std::size_t problemCount)
{
    for (const std::string& problem : problems)
        err << kProgram << ": " << problem << '\n';
    if (problemCount > problems.size()) {
        err << kProgram << ": " << problemCount - problems.size() << " more problems not shown\n";
    }
}

} // namespace

std::string_view Usage()
{
    return kUsage;
}

std::variant<Options, std::string> ParseArguments(const std::vector<std::string_view>& args)
{
    Options options;
    bool levelGiven = false;
    bool templateGiven = false;
    bool outputGiven = false;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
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
            return options;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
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
        bool* given = nullptr;
        if (name == "--level")
            given = &levelGiven;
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
            value = args[++i];
        }
        if (name == "--level") {
            const auto index = ParseLevel(*value);
            if (!index) {
                return "unknown level '" + std::string(*value)
                    + "' (leicht, mittel, schwer, sehr-schwer or 0..3)";
            }
            options.level = kLevelNames[static_cast<std::size_t>(*index)];
        } else if (name == "--title") {
            options.title = std::string(*value);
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
    return options;
}

PageValues PuzzlePage(const Options& options, const TCaptionAr& board)
{
    PageValues values;
    values.ueberschrift = bookletTitle(options);
    values.schwierigkeitsgrad = fromUtf8(options.level);
    values.fusszeile = QString::fromUtf8(config::kCopyright);
    for (std::size_t p = 0; p < 81; ++p) {
        // 'X' is an empty cell in the line format: it prints as nothing.
        const char ch = board.at(p);
        if (ch >= '1' && ch <= '9')
            values.cells[p] = QString(QLatin1Char(ch));
    }
    return values;
}

PageValues SolutionPage(const Options& options, std::size_t puzzleNumber, const TDoneAr& grid)
{
    PageValues values;
    values.ueberschrift = QStringLiteral("Lösung %1").arg(puzzleNumber);
    values.schwierigkeitsgrad = fromUtf8(options.level);
    values.fusszeile = QString::fromUtf8(config::kCopyright);
    for (std::size_t p = 0; p < 81; ++p)
        values.cells[p] = QString::number(grid.at(p));
    return values;
}

void WriteBooklet(report::Report& report, const Options& options, const BoardList& boards,
    const std::vector<TDoneAr>& solutions, const QDateTime& started)
{
    const QString title = bookletTitle(options);
    // After loading, as the game does: a title stored in the template never reaches the page.
    report.SetTitle(title);
    const std::size_t perRun = report.Template().pages.size();
    const std::size_t total = perRun * (boards.boards.size() + solutions.size());

    PageValues values;
    report.OnGetValue = [&values](const QString& ParName, QVariant& ParValue) {
        AnswerReportVariable(values, ParName, ParValue);
    };
    report::PdfPageWriter writer(fromUtf8(options.output), title,
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(config::kApplicationTitle),
            QString::fromUtf8(kProgram.data(), static_cast<qsizetype>(kProgram.size()))));
    std::size_t pageNumber = 0;
    const auto runTemplate = [&](PageValues pageValues) {
        values = std::move(pageValues);
        for (std::size_t index = 0; index < perRun; ++index) {
            std::optional<report::Page> page
                = report.PreparePage(index, ++pageNumber, total, started);
            if (!page)
                throw report::ReportError(report.LastError());
            writer.AddPage(*page);
        }
    };
    for (const InputBoard& board : boards.boards)
        runTemplate(PuzzlePage(options, board.captions));
    for (std::size_t i = 0; i < solutions.size(); ++i)
        runTemplate(SolutionPage(options, i + 1, solutions[i]));
    writer.Commit();
}

int Run(const Options& options, std::istream& in, std::ostream& err)
{
    const QDateTime started = QDateTime::currentDateTime();
    report::Report report;
    try {
        // The game's place for the template: the folder of the running executable.
        const QString templatePath = options.templatePath.empty()
            ? QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator()
                + QStringLiteral("Sudoku.lrf")
            : fromUtf8(options.templatePath);
        report.LoadFromFile(templatePath);
    } catch (const report::ReportError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 1;
    }

    BoardList boards;
    const std::vector<std::string> inputs
        = options.inputs.empty() ? std::vector<std::string> { "-" } : options.inputs;
    for (const std::string& input : inputs) {
        if (input == "-") {
            ReadBoards(in, {}, boards);
            if (in.bad()) {
                err << kProgram << ": cannot read standard input\n";
                return 1;
            }
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(input, ec)) {
            err << kProgram << ": " << input << ": is a folder, not a file of boards\n";
            return 1;
        }
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            err << kProgram << ": " << input << ": cannot open: " << std::strerror(errno) << '\n';
            return 1;
        }
        ReadBoards(file, input, boards);
        if (file.bad()) {
            err << kProgram << ": " << input << ": cannot read: " << std::strerror(errno) << '\n';
            return 1;
        }
    }
    if (!boards.Ok()) {
        reportProblems(err, boards.problems, boards.problemCount);
        err << kProgram << ": no booklet written\n";
        return 1;
    }
    if (boards.boards.empty()) {
        err << kProgram << ": no boards in the input; no booklet written\n";
        return 1;
    }

    std::vector<TDoneAr> solutions;
    if (options.solutions) {
        TSudokuEngine engine;
        std::vector<std::string> problems;
        std::size_t problemCount = 0;
        for (const InputBoard& board : boards.boards) {
            const CompletionResult result = CompleteBoard(engine, board.captions);
            if (result.kind == Completion::Unique) {
                solutions.push_back(result.grid);
                continue;
            }
            if (++problemCount <= kMaxReportedProblems)
                problems.push_back(boards.Where(board) + ": the board " + Describe(result.kind));
        }
        if (problemCount > 0) {
            reportProblems(err, problems, problemCount);
            err << kProgram << ": no booklet written\n";
            return 1;
        }
    }

    const std::size_t pages
        = report.Template().pages.size() * (boards.boards.size() + solutions.size());
    if (pages > kMaxBookletPages) {
        err << kProgram << ": the booklet would have " << pages << " pages, more than "
            << kMaxBookletPages << "; print it in parts\n";
        return 1;
    }

    try {
        WriteBooklet(report, options, boards, solutions, started);
    } catch (const report::ReportError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace vorlik::booklet
