// vorlik-sudoku-print as a user runs it: boards in, a PDF out, read back with pdftotext -bbox
// (every word with its box) and pdfinfo; messages, exit status and the files left in the folder.

#include "engine/sudoku_engine.h"
#include "print/report/report.h"
#include "tests/engine/boards.h"
#include "tests/support/run_program.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorlik {
namespace {

namespace fs = std::filesystem;

using test::Outcome;
using test::RunProgram;
using test::slurp;

void spit(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for one run, removed afterwards.
class Folder
{
public:
    Folder()
    {
        char pattern[] = "/tmp/vorlik-booklet-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

Outcome runPrint(
    const std::vector<std::string>& args, const fs::path& cwd, const std::string& input = "")
{
    std::vector<std::string> argv { VORLIK_SUDOKU_PRINT };
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, cwd, input);
}

struct Word
{
    QRectF box; // points from the paper's top-left corner
    QString text;
};
using PdfPage = std::vector<Word>;

// Every word of every page with its box, from pdftotext -bbox.
std::vector<PdfPage> readWords(const fs::path& pdf)
{
    Folder work;
    const Outcome run = RunProgram(
        { "/usr/bin/pdftotext", "-bbox", pdf.string(), (work / "words.html").string() },
        work.path());
    EXPECT_EQ(run.status, 0) << "pdftotext (Debian package poppler-utils): " << run.err;
    const QString html = QString::fromStdString(slurp(work / "words.html"));
    std::vector<PdfPage> pages;
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.back().push_back({ QRectF(from, to), text });
    }
    return pages;
}

std::string pdfInfo(const fs::path& pdf)
{
    Folder work;
    const Outcome run = RunProgram({ "/usr/bin/pdfinfo", pdf.string() }, work.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// The words of a page in reading order, joined by blanks.
QString pageText(const PdfPage& page)
{
    QStringList words;
    for (const Word& word : page)
        words << word.text;
    return words.join(u' ');
}

// Where the game's template puts each cell variable, in points on the paper, row-major.
std::vector<QRectF> templateCells()
{
    report::Report report;
    report.LoadFromFile(QStringLiteral(VORLIK_SUDOKU_TEMPLATE));
    const report::Page& page = report.Template().pages.at(0);
    constexpr double kPt = 72 / 25.4;
    std::vector<QRectF> cells(81);
    int found = 0;
    for (const auto& object : page.objects) {
        const auto* text = std::get_if<report::TextObject>(&object);
        if (!text || text->parts.size() != 1 || !text->parts[0].isVariable)
            continue;
        const QString name = text->parts[0].text;
        static const QRegularExpression cell(QStringLiteral("^p_([1-9])_([1-9])_0$"));
        const auto m = cell.match(name);
        if (!m.hasMatch())
            continue;
        const int b = m.captured(1).toInt();
        const int c = m.captured(2).toInt();
        const QRectF mm
            = text->rect.translated(page.setup.margins.left(), page.setup.margins.top());
        cells[TDoneAr::index(rowOf(b, c), columnOf(b, c))]
            = QRectF(mm.topLeft() * kPt, mm.size() * kPt);
        ++found;
    }
    EXPECT_EQ(found, 81);
    return cells;
}

// The 81 cells as the page shows them: the word inside each cell's box, "" for none.
std::vector<QString> cellsOnPage(const PdfPage& page, const std::vector<QRectF>& cells)
{
    std::vector<QString> shown(81);
    for (const Word& word : page) {
        for (std::size_t p = 0; p < 81; ++p) {
            if (cells[p].contains(word.box.center())) {
                EXPECT_TRUE(shown[p].isEmpty()) << "two words in cell " << p;
                shown[p] += word.text;
            }
        }
    }
    return shown;
}

// Three puzzles of the game's generator at the given level, one line each.
std::vector<TDoneAr> generated(int level, std::uint32_t seed)
{
    TSudokuEngine engine;
    engine.Randomize(seed);
    std::vector<TDoneAr> puzzles;
    for (int n = 0; n < 3; ++n) {
        engine.GeneratePuzzle(level);
        puzzles.push_back(engine.DoneAr);
    }
    return puzzles;
}

void expectPuzzleCells(const PdfPage& page, const std::vector<QRectF>& cells, const TDoneAr& grid)
{
    const std::vector<QString> shown = cellsOnPage(page, cells);
    for (std::size_t p = 0; p < 81; ++p) {
        const QString expected = grid.at(p) != 0 ? QString::number(grid.at(p)) : QString();
        EXPECT_EQ(shown[p], expected) << "cell " << p;
    }
}

TEST(BookletProgram, PrintsEachPuzzleOnItsPageWithLevelAndPageNumber)
{
    Folder folder;
    const std::vector<TDoneAr> puzzles = generated(2, 7);
    std::string input;
    for (const TDoneAr& puzzle : puzzles)
        input += test::text(puzzle) + "\n";
    const Outcome run = runPrint({ "--level", "schwer", "-o", "heft.pdf" }, folder.path(), input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.files(), std::vector<std::string> { "heft.pdf" });

    const std::vector<PdfPage> pages = readWords(folder / "heft.pdf");
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<QRectF> cells = templateCells();
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const QString text = pageText(pages[k]);
        EXPECT_TRUE(text.startsWith(QLatin1String("VORLIK Sudoku Schwierigkeitsgrad: schwer ")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Seite %1 von 3").arg(k + 1)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("© 2026"))) << text.toStdString();
        expectPuzzleCells(pages[k], cells, puzzles[k]);
    }
    const std::string info = pdfInfo(folder / "heft.pdf");
    EXPECT_NE(info.find("Title:           VORLIK Sudoku\n"), std::string::npos) << info;
    EXPECT_NE(
        info.find("Creator:         VORLIK Sudoku (vorlik-sudoku-print)\n"), std::string::npos)
        << info;
}

TEST(BookletProgram, AppendsASolutionPagePerPuzzleThatCompletesIt)
{
    Folder folder;
    const std::vector<TDoneAr> puzzles = generated(3, 11);
    spit(folder / "a.txt", test::text(puzzles[0]) + "\r\n" + test::text(puzzles[1]) + "\r\n");
    // 'X' and '0' are empty cells too.
    std::string third = test::text(puzzles[2]);
    for (std::size_t p = 0; p < 81; ++p) {
        if (third[p] == '.')
            third[p] = p % 2 ? 'X' : '0';
    }
    const Outcome run
        = runPrint({ "--solutions", "--title", "Zugfahrt", "-o", "heft.pdf", "a.txt", "-" },
            folder.path(), third);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::vector<PdfPage> pages = readWords(folder / "heft.pdf");
    ASSERT_EQ(pages.size(), 6u);
    const std::vector<QRectF> cells = templateCells();
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const QString text = pageText(pages[k]);
        EXPECT_TRUE(text.endsWith(QStringLiteral("Seite %1 von 6").arg(k + 1)))
            << text.toStdString();
        if (k < 3) {
            EXPECT_TRUE(text.startsWith(QLatin1String("Zugfahrt Schwierigkeitsgrad: ")))
                << text.toStdString();
            expectPuzzleCells(pages[k], cells, puzzles[k]);
            continue;
        }
        const TDoneAr& puzzle = puzzles[k - 3];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Lösung %1 Schwierigkeitsgrad: ").arg(k - 2)))
            << text.toStdString();
        const std::vector<QString> shown = cellsOnPage(pages[k], cells);
        TDoneAr grid;
        for (std::size_t p = 0; p < 81; ++p) {
            ASSERT_EQ(shown[p].size(), 1) << "cell " << p << ": '" << shown[p].toStdString() << "'";
            grid.at(p) = static_cast<std::uint8_t>(shown[p].toInt());
            if (puzzle.at(p) != 0) {
                EXPECT_EQ(grid.at(p), puzzle.at(p)) << "given " << p;
            }
        }
        EXPECT_TRUE(test::isCompleteAndValid(grid));
        TDoneAr reference;
        EXPECT_EQ(test::countSolutions(puzzle, 2, &reference), 1);
        EXPECT_EQ(grid, reference);
    }
    const std::string info = pdfInfo(folder / "heft.pdf");
    EXPECT_NE(info.find("Title:           Zugfahrt\n"), std::string::npos) << info;
}

TEST(BookletProgram, AMalformedLineWritesNothingAndKeepsTheOldBooklet)
{
    Folder folder;
    const std::string puzzle = test::text(generated(0, 1)[0]);
    for (const bool oldBooklet : { false, true }) {
        SCOPED_TRACE(oldBooklet ? "with an old booklet" : "without");
        if (oldBooklet)
            spit(folder / "heft.pdf", "old");
        const Outcome run = runPrint({ "-o", "heft.pdf" }, folder.path(),
            puzzle + "\n" + puzzle.substr(0, 80) + "\n" + puzzle + "\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(
            run.err.find("vorlik-sudoku-print: line 2: expected 81 characters"), std::string::npos)
            << run.err;
        if (oldBooklet) {
            EXPECT_EQ(folder.files(), std::vector<std::string> { "heft.pdf" });
            EXPECT_EQ(slurp(folder / "heft.pdf"), "old");
        } else {
            EXPECT_TRUE(folder.files().empty());
        }
    }
}

TEST(BookletProgram, InputFilesThatCannotBeReadWriteNothing)
{
    Folder folder;
    fs::create_directory(folder / "ordner");
    spit(folder / "gut.txt", test::text(generated(0, 2)[0]) + "\n");
    const struct
    {
        const char* input;
        std::string message;
    } cases[] = {
        { "fehlt.txt", "vorlik-sudoku-print: fehlt.txt: cannot open: No such file or directory\n" },
        { "ordner", "vorlik-sudoku-print: ordner: is a folder, not a file of boards\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Outcome run = runPrint({ "-o", "heft.pdf", "gut.txt", c.input }, folder.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(fs::exists(folder / "heft.pdf"));
    }
    const Outcome empty = runPrint({ "-o", "heft.pdf" }, folder.path(), "");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "vorlik-sudoku-print: no boards in the input; no booklet written\n");
    EXPECT_FALSE(fs::exists(folder / "heft.pdf"));
}

TEST(BookletProgram, RefusesBoardsWithoutOneSolutionWhenSolutionsAreAsked)
{
    Folder folder;
    spit(folder / "boards.txt",
        test::text(generated(1, 3)[0]) + "\n" + std::string(81, '.') + "\n" + "11"
            + std::string(79, '.') + "\n");
    const Outcome run = runPrint({ "--solutions", "-o", "heft.pdf", "boards.txt" }, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("boards.txt: line 2: the board has more than one completion"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("boards.txt: line 3: the board has no completion"), std::string::npos)
        << run.err;
    EXPECT_EQ(folder.files(), std::vector<std::string> { "boards.txt" });
    // Without --solutions the same boards print.
    EXPECT_EQ(runPrint({ "-o", "heft.pdf", "boards.txt" }, folder.path()).status, 0);
}

TEST(BookletProgram, TemplateErrorsAreTheGamesMessages)
{
    Folder folder;
    const std::string puzzle = test::text(generated(0, 5)[0]) + "\n";
    std::string original = slurp(VORLIK_SUDOKU_TEMPLATE);
    std::string undefined = original;
    undefined.replace(undefined.find("[Fusszeile]"), 11, "[Fussnote]");
    spit(folder / "undefined.lrf", undefined);
    spit(folder / "broken.lrf", original.substr(0, original.size() / 2));
    const struct
    {
        const char* templateFile;
        std::string message;
    } cases[] = {
        { "missing.lrf",
            "vorlik-sudoku-print: Error while loading report: File not found ("
                + (folder / "missing.lrf").string() + ")\n" },
        { "broken.lrf", "vorlik-sudoku-print: Error while loading report: " },
        { "undefined.lrf", "vorlik-sudoku-print: Undefined symbol: Fussnote\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateFile);
        const Outcome run
            = runPrint({ "--template", c.templateFile, "-o", "heft.pdf" }, folder.path(), puzzle);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(fs::exists(folder / "heft.pdf"));
    }
}

TEST(BookletProgram, LoadsItsTemplateFromItsOwnFolderOnly)
{
    // A copy of the program without a template beside it; one in the working folder is not used.
    Folder programFolder;
    Folder work;
    fs::copy_file(VORLIK_SUDOKU_PRINT, programFolder / "vorlik-sudoku-print");
    fs::copy_file(VORLIK_SUDOKU_TEMPLATE, work / "Sudoku.lrf");
    const Outcome run
        = RunProgram({ (programFolder / "vorlik-sudoku-print").string(), "-o", "heft.pdf" },
            work.path(), test::text(generated(0, 9)[0]) + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
        "vorlik-sudoku-print: Error while loading report: File not found ("
            + (programFolder / "Sudoku.lrf").string() + ")\n");
    EXPECT_FALSE(fs::exists(work / "heft.pdf"));
}

TEST(BookletProgram, BadArgumentsExitWithTwoAndOneLine)
{
    Folder folder;
    const std::vector<std::vector<std::string>> cases {
        {},
        { "-o" },
        { "-o", "heft.pdf", "--level", "extrem" },
        { "-o", "heft.pdf", "--bogus" },
        { "-o", "heft.pdf", "-o", "zwei.pdf" },
        { "--solutions=ja", "-o", "heft.pdf" },
        { "--template=", "-o", "heft.pdf" },
        { "heft.txt" },
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args)
            shown += "'" + a + "' ";
        SCOPED_TRACE(shown);
        const Outcome run = runPrint(args, folder.path(), std::string(81, '.') + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("vorlik-sudoku-print: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(folder.files().empty());
    }
    const Outcome help = runPrint({ "--help" }, folder.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vorlik-sudoku-print", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
}

TEST(BookletProgram, OutputErrorsLeaveNothingBehind)
{
    Folder folder;
    std::string input;
    for (const TDoneAr& puzzle : generated(1, 21))
        input += test::text(puzzle) + "\n";
    fs::create_directory(folder / "ordner");
    const Outcome missing
        = runPrint({ "-o", (folder / "fehlt" / "heft.pdf").string() }, folder.path(), input);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(
        missing.err.find("Error while exporting report: Cannot write file"), std::string::npos)
        << missing.err;
    const Outcome isFolder = runPrint({ "-o", "ordner" }, folder.path(), input);
    EXPECT_EQ(isFolder.status, 1);
    EXPECT_NE(isFolder.err.find("Error while exporting report"), std::string::npos) << isFolder.err;

    // A disk that fills up half-way: file-size limits far below the booklet's size. Where the
    // last write stops differs from run to run (and from limit to limit), so several runs.
    spit(folder / "heft.pdf", "old");
    for (const int limit : { 3000, 8000, 12000, 12000, 12000, 16000, 20000, 20000 }) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit));
        const Outcome full = RunProgram({ "/usr/bin/prlimit", "--fsize=" + std::to_string(limit),
                                            "--", VORLIK_SUDOKU_PRINT, "-o", "heft.pdf" },
            folder.path(), input);
        EXPECT_EQ(full.status, 1) << full.err;
        EXPECT_NE(
            full.err.find("Error while exporting report: Cannot write file"), std::string::npos)
            << full.err;
        EXPECT_EQ(slurp(folder / "heft.pdf"), "old");
    }
    EXPECT_EQ(folder.files(), (std::vector<std::string> { "heft.pdf", "ordner" }));
}

} // namespace
} // namespace vorlik
