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

#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
using test::Stdin;

// Starts vorlik-sudoku-print as its own process in a fresh folder and checks what a user would
// find: exit status, messages, remaining files and the PDF. Puzzles come from the game's generator
// with fixed seeds, boardLines makes them input, and runPrint or runIntoReader starts the printer.
// readWords turns the PDF back into words with boxes. With one puzzle a page, cellsOnPage places
// them by the template's rectangles; on sheets with several, gridsOnPage works out each grid from
// its caption. Printed solutions are compared with test::countSolutions.
void spit(const fs::path& path, const std::string& text)
{
    // The temporary stream is closed at the end of the statement, so a program started next reads
    // the whole text. A file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for one run, removed afterwards.
class Folder
{
public:
    Folder()
    {
        // mkdtemp writes the name it chose over the six X, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vorlik-booklet-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    // Removes the folder with whatever the run left in it, also when an ASSERT ends the test
    // early.
    ~Folder() { fs::remove_all(m_path); }
    // Two copies would both remove the same folder, the first while the other is still in use.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        // Hidden files, folders and FIFOs are listed too, so a temporary file left behind would
        // show up in the comparisons. The order of the iterator is unspecified, hence the sort.
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

// Relative names in args are resolved against cwd, which is the test's folder, so outputs such as
// "heft.pdf" land where the test looks for them.
Outcome runPrint(const std::vector<std::string>& args, const fs::path& cwd,
    const std::string& input = "", Stdin stdinKind = Stdin::Text)
{
    std::vector<std::string> argv { VORLIK_SUDOKU_PRINT };
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, cwd, input, stdinKind);
}

// Runs the printer with its standard output into a pipe (as in `| lpr`) or, with `fifo`, while
// this process reads the FIFO the printer writes; returns the outcome with everything read.
// A reader that stops early reads `readAtMost` bytes and then closes its end (as `| head -c 1`);
// the printer gets SIGPIPE at its default action, or ignored (`trap '' PIPE`).
struct Reader
{
    // The default is no limit: everything is read until the printer closes its end.
    std::size_t readAtMost = SIZE_MAX;
    bool sigpipeIgnored = false;
};

Outcome runIntoReader(const std::vector<std::string>& args, const fs::path& cwd,
    const std::string& input, const fs::path& fifo = {}, Reader reader = {})
{
    // The input and error files get a folder of their own, because tests compare the complete
    // contents of cwd.
    Folder streams;
    spit(streams / "in", input);
    int pipeEnds[2] = { -1, -1 };
    if (fifo.empty() && pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard input is a file and not a second pipe. This process can then devote itself to
    // reading the output, and neither side can block waiting for the other.
    posix_spawn_file_actions_addopen(&files, 0, (streams / "in").c_str(), O_RDONLY, 0);
    if (fifo.empty()) {
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        // The printer must not keep the read end of its own output pipe. As long as it held one,
        // the pipe would still have a reader, and closing ours would cause neither SIGPIPE nor a
        // write error.
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    } else {
        // With a FIFO the booklet does not go through standard output, and no pipe was made for
        // it.
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(
        &files, 2, (streams / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all { VORLIK_SUDOKU_PRINT };
    all.insert(all.end(), args.begin(), args.end());
    // posix_spawn wants a null-terminated array of writable strings. The pointers lead into `all`,
    // which must therefore stay unchanged until the spawn.
    std::vector<char*> cargv;
    for (std::string& a : all)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    // An ignored signal stays ignored in a started program, so SIG_IGN is set in this process just
    // for the spawn. In the other case SIGPIPE is put in the set that the spawn resets to the
    // default action, whatever this process had inherited.
    if (reader.sigpipeIgnored)
        sigaction(SIGPIPE, &ignore, &previous);
    else
        sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the set given above has no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The started program inherits the working folder, so it is switched for the spawn and set
    // back right after, even if the spawn failed. The change holds for the whole test process. The
    // stream files are named by absolute paths and are not affected.
    const std::string oldCwd = fs::current_path();
    fs::current_path(cwd);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, all[0].c_str(), &files, &attributes, cargv.data(), environ);
    fs::current_path(oldCwd);
    if (reader.sigpipeIgnored)
        sigaction(SIGPIPE, &previous, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    if (spawned != 0)
        return outcome;
    // For a pipe our copy of the write end has to be closed, or read would never report the end of
    // the output. For a FIFO the open waits until the printer has opened the other end.
    int readEnd = pipeEnds[0];
    if (fifo.empty())
        close(pipeEnds[1]);
    else
        readEnd = open(fifo.c_str(), O_RDONLY);
    char chunk[65536];
    while (readEnd >= 0 && outcome.out.size() < reader.readAtMost) {
        // The request is cut to what is still wanted: with readAtMost = 1 the first read asks for
        // a single byte, however much the pipe holds.
        const std::size_t want = std::min(sizeof chunk, reader.readAtMost - outcome.out.size());
        const ssize_t got = read(readEnd, chunk, want);
        if (got <= 0)
            break;
        outcome.out.append(chunk, static_cast<std::size_t>(got));
    }
    // Closed before waiting: a printer still writing now finds its reader gone and can end,
    // whereas waiting first could block for good on a full pipe.
    if (readEnd >= 0)
        close(readEnd);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A death by signal is reported as a shell does it, 128 plus the signal's number, so SIGPIPE,
    // number 13 on Linux, gives 141.
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    outcome.err = slurp(streams / "err");
    return outcome;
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
    // The HTML goes to a folder of its own, so the folder under test keeps only what the printer
    // left.
    const Outcome run = RunProgram(
        { "/usr/bin/pdftotext", "-bbox", pdf.string(), (work / "words.html").string() },
        work.path());
    EXPECT_EQ(run.status, 0) << "pdftotext (Debian package poppler-utils): " << run.err;
    const QString html = QString::fromStdString(slurp(work / "words.html"));
    std::vector<PdfPage> pages;
    // One pattern matches both page starts and words. The matches come in the order of the text,
    // so each word belongs to the page opened last.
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
        // The two corners come from the minimum and maximum coordinates, and QRectF takes them
        // directly as top left and bottom right.
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // The text is still escaped as in the HTML; the ampersand is the one entity turned back
        // here.
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.back().push_back({ QRectF(from, to), text });
    }
    return pages;
}

std::string pdfInfo(const fs::path& pdf)
{
    Folder work;
    // The text is returned as printed, with its padded labels, so tests search for whole lines
    // such as "Pages:           4" including the blanks.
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
    // Points per millimetre, about 2.835: a cell 10 mm wide is some 28.3 points wide in the PDF.
    constexpr double kPt = 72 / 25.4;
    std::vector<QRectF> cells(81);
    int found = 0;
    for (const auto& object : page.objects) {
        const auto* text = std::get_if<report::TextObject>(&object);
        // A cell is a text object made of one variable and nothing else; headings and mixed texts
        // are passed over.
        if (!text || text->parts.size() != 1 || !text->parts[0].isVariable)
            continue;
        const QString name = text->parts[0].text;
        static const QRegularExpression cell(QStringLiteral("^p_([1-9])_([1-9])_0$"));
        const auto m = cell.match(name);
        if (!m.hasMatch())
            continue;
        const int b = m.captured(1).toInt();
        const int c = m.captured(2).toInt();
        // The template measures from the margins, while pdftotext measures from the corner of the
        // paper, so the margins are added before the units change.
        const QRectF mm
            = text->rect.translated(page.setup.margins.left(), page.setup.margins.top());
        // The name gives block and place, which rowOf and columnOf turn into the row-major
        // position used by the boards.
        cells[TDoneAr::index(rowOf(b, c), columnOf(b, c))]
            = QRectF(mm.topLeft() * kPt, mm.size() * kPt);
        ++found;
    }
    // A cell not found would keep an empty rectangle, and its digit would be missed later with a
    // far less clear message.
    EXPECT_EQ(found, 81);
    return cells;
}

// The 81 cells as the page shows them: the word inside each cell's box, "" for none.
std::vector<QString> cellsOnPage(const PdfPage& page, const std::vector<QRectF>& cells)
{
    std::vector<QString> shown(81);
    for (const Word& word : page) {
        for (std::size_t p = 0; p < 81; ++p) {
            // The centre decides, not the whole box, so a digit whose box reaches over a cell's
            // edge still counts for one cell.
            if (cells[p].contains(word.box.center())) {
                EXPECT_TRUE(shown[p].isEmpty()) << "two words in cell " << p;
                // Appending instead of assigning keeps both words, so the comparison with the
                // expected digit fails as well.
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
        // The copy is needed because the next GeneratePuzzle writes its puzzle to the same DoneAr.
        puzzles.push_back(engine.DoneAr);
    }
    return puzzles;
}

// The puzzles as the printer reads them, one line each, `tail` after the 81 characters.
std::string boardLines(const std::vector<TDoneAr>& puzzles, const std::string& tail = "")
{
    // A tail such as "\tmittel" adds the level column that a line may carry after its 81
    // characters.
    std::string lines;
    for (const TDoneAr& puzzle : puzzles)
        lines += test::text(puzzle) + tail + "\n";
    return lines;
}

void expectPuzzleCells(const PdfPage& page, const std::vector<QRectF>& cells, const TDoneAr& grid)
{
    const std::vector<QString> shown = cellsOnPage(page, cells);
    for (std::size_t p = 0; p < 81; ++p) {
        // Empty cells are compared too, so a digit printed where the puzzle has none is an error.
        const QString expected = grid.at(p) != 0 ? QString::number(grid.at(p)) : QString();
        EXPECT_EQ(shown[p], expected) << "cell " << p;
    }
}

TEST(BookletProgram, PrintsEachPuzzleOnItsPageWithLevelAndPageNumber)
{
    Folder folder;
    const std::vector<TDoneAr> puzzles = generated(2, 7);
    const std::string input = boardLines(puzzles);
    // No input is named, so the boards come from standard input.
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
        // The blank after the number is part of the check: "Nr. 1 " does not match a page that
        // says "Nr. 10".
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("VORLIK Sudoku Schwierigkeitsgrad: schwer Nr. %1 ").arg(k + 1)))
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
    // The inputs are two boards in a file with carriage returns and a third on standard input
    // without a line end. They are numbered in the order of the arguments, so the one from "-" is
    // number 3.
    spit(folder / "a.txt", test::text(puzzles[0]) + "\r\n" + test::text(puzzles[1]) + "\r\n");
    // 'X' and '0' are empty cells too.
    std::string third = test::text(puzzles[2]);
    // Odd positions get 'X' and even ones '0', so both spellings occur side by side.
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
    // The three puzzles come first, then their solutions in the same order. Index 4, the fifth
    // page, therefore belongs to puzzles[1], is headed "Lösung 2" and ends in "Seite 5 von 6".
    ASSERT_EQ(pages.size(), 6u);
    const std::vector<QRectF> cells = templateCells();
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const QString text = pageText(pages[k]);
        EXPECT_TRUE(text.endsWith(QStringLiteral("Seite %1 von 6").arg(k + 1)))
            << text.toStdString();
        // No level given: no level line, only the number over the grid.
        EXPECT_FALSE(text.contains(QLatin1String("Schwierigkeitsgrad"))) << text.toStdString();
        if (k < 3) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("Zugfahrt Nr. %1 ").arg(k + 1)))
                << text.toStdString();
            expectPuzzleCells(pages[k], cells, puzzles[k]);
            continue;
        }
        const TDoneAr& puzzle = puzzles[k - 3];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Lösung %1 ").arg(k - 2))) << text.toStdString();
        const std::vector<QString> shown = cellsOnPage(pages[k], cells);
        TDoneAr grid;
        for (std::size_t p = 0; p < 81; ++p) {
            // Stops at a cell that does not show exactly one character, because toInt would turn
            // an empty one into 0 and hide the cause.
            ASSERT_EQ(shown[p].size(), 1) << "cell " << p << ": '" << shown[p].toStdString() << "'";
            grid.at(p) = static_cast<std::uint8_t>(shown[p].toInt());
            if (puzzle.at(p) != 0) {
                EXPECT_EQ(grid.at(p), puzzle.at(p)) << "given " << p;
            }
        }
        EXPECT_TRUE(test::isCompleteAndValid(grid));
        TDoneAr reference;
        // The count of 1 is part of the proof: only if the puzzle has a single solution must the
        // printed grid equal the reference's.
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
    // The pass without an old booklet has to come first, since the second one creates heft.pdf in
    // the same folder.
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
    // The readable file is named before the faulty one, so a board has already been taken when the
    // error appears, and still nothing is written.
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
    // Empty input is an error of the run with status 1, not an empty PDF.
    const Outcome empty = runPrint({ "-o", "heft.pdf" }, folder.path(), "");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "vorlik-sudoku-print: no boards in the input; no booklet written\n");
    EXPECT_FALSE(fs::exists(folder / "heft.pdf"));
}

// Sets the locale variables of this process, which the printer inherits, for as long as it lives.
class LocaleScope
{
public:
    LocaleScope(const char* lang, const char* lcAll)
    {
        // All three are cleared before the new values are set. GNU gettext also looks at LANGUAGE
        // when it picks messages, so a value left from the developer's desktop could alter the
        // result.
        for (const char* name : { "LANG", "LC_ALL", "LANGUAGE" }) {
            // The value is copied before unsetenv, after which the pointer may no longer be used.
            // Variables that were not set are not recorded, so the destructor leaves them unset.
            if (const char* value = std::getenv(name))
                m_old.emplace_back(name, value);
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
        // LC_ALL overrides LANG, which is what the third pair of locales in the test relies on.
        if (lcAll != nullptr)
            ::setenv("LC_ALL", lcAll, 1);
    }
    ~LocaleScope()
    {
        // Cleared first and then restored, or a variable that the scope had added would outlive
        // it.
        for (const char* name : { "LANG", "LC_ALL", "LANGUAGE" })
            ::unsetenv(name);
        for (const auto& [name, value] : m_old)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    // A copy would put the old values back a second time, perhaps in the middle of another scope.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> m_old;
};

// The printer's messages are English, and so is the system's reason they give, under a German
// desktop's locale as under C: one language per line.
TEST(BookletProgram, SaysTheSystemsReasonInEnglishUnderEveryLocale)
{
    Folder folder;
    spit(folder / "gut.txt", test::text(generated(0, 2)[0]) + "\n");
    // A plain file used as if it were a folder makes the system answer "Not a directory" for
    // datei/heft.pdf.
    spit(folder / "datei", "");
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        Stdin stdinKind;
        std::string message;
    } cases[] = {
        { "input missing", { "-o", "heft.pdf", "gut.txt", "fehlt.txt" }, Stdin::Text,
            "vorlik-sudoku-print: fehlt.txt: cannot open: No such file or directory\n" },
        { "stdin closed", { "-o", "heft.pdf" }, Stdin::Closed,
            "vorlik-sudoku-print: standard input: cannot read: Bad file descriptor\n" },
        { "output under a file", { "-o", "datei/heft.pdf", "gut.txt" }, Stdin::Text,
            "vorlik-sudoku-print: cannot write the booklet: Cannot write file: Not a directory ("
                + (folder / "datei/heft.pdf").string() + ")\n" },
    };
    // Without the German locale the C library speaks English anyway: then only the C locale
    // is tried, and the test says so (scripts/deps.sh test generates the German one; a Debian
    // build chroot has none).
    const locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    // newlocale gives a null locale if the system does not have the one asked for.
    const bool hasGerman = german != static_cast<locale_t>(nullptr);
    if (hasGerman) {
        // Makes sure that the German locale really translates this message. If it did not, English
        // output under it would prove nothing.
        EXPECT_STRNE(::strerror_l(ENOENT, german), "No such file or directory");
        ::freelocale(german);
    }
    const struct
    {
        const char* lang;
        const char* lcAll;
    } locales[]
        = { { "C.UTF-8", nullptr }, { "de_DE.UTF-8", nullptr }, { "C.UTF-8", "de_DE.UTF-8" } };
    for (const auto& l : locales) {
        // C.UTF-8 stands first in the table, so it has been tested by the time the skip leaves the
        // test.
        if (!hasGerman && (std::strcmp(l.lang, "C.UTF-8") != 0 || l.lcAll != nullptr))
            GTEST_SKIP() << "the locale de_DE.UTF-8 is missing; only C.UTF-8 was tried";
        SCOPED_TRACE(std::string("LANG=") + l.lang + " LC_ALL=" + (l.lcAll ? l.lcAll : ""));
        // Lives for one round of the loop, so the old environment is back before the next locale
        // is set.
        const LocaleScope scope(l.lang, l.lcAll);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const Outcome run = runPrint(c.args, folder.path(), "", c.stdinKind);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, c.message);
            EXPECT_EQ(folder.files(), (std::vector<std::string> { "datei", "gut.txt" }));
        }
    }
}

TEST(BookletProgram, ChecksEveryBoardBeforeWritingAndNamesItsLine)
{
    Folder folder;
    const std::string good = test::text(generated(1, 3)[0]) + "\n";
    const std::string several = std::string(81, '.') + "\n";
    // The two 1s stand at positions 0 and 9, in column 1 and also both in block 1. The message
    // names the column, so columns are looked at before blocks.
    const std::string clash = "1" + std::string(8, '.') + "1" + std::string(71, '.') + "\n";
    // No clash, yet the last cell of row 1 can hold nothing: 1..8 in its row, 9 in its column.
    const std::string none = "12345678." + std::string(8, '.') + "9" + std::string(63, '.') + "\n";
    spit(folder / "boards.txt", good + several + clash + none);
    // All the boards are checked in one run: each unusable one gets its line, in input order, and
    // a closing line says that no booklet was written.
    const Outcome run = runPrint({ "--solutions", "-o", "heft.pdf", "boards.txt" }, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
        "vorlik-sudoku-print: boards.txt: line 2: the board has more than one solution, so its "
        "solution page would be a guess\n"
        "vorlik-sudoku-print: boards.txt: line 3: the givens clash: two 1s in column 1\n"
        "vorlik-sudoku-print: boards.txt: line 4: the board has no solution\n"
        "vorlik-sudoku-print: no booklet written\n");
    EXPECT_EQ(folder.files(), std::vector<std::string> { "boards.txt" });
    // Without --solutions a board of several solutions prints; clashes and no solution do not.
    const Outcome without = runPrint({ "-o", "heft.pdf", "boards.txt" }, folder.path());
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.err.find("line 2"), std::string::npos) << without.err;
    EXPECT_NE(without.err.find("line 3: the givens clash"), std::string::npos) << without.err;
    EXPECT_EQ(folder.files(), std::vector<std::string> { "boards.txt" });
    // Shows the other half: with the clashing and the unsolvable board gone, the one with several
    // solutions is printed.
    EXPECT_EQ(runPrint({ "-o", "heft.pdf", "-" }, folder.path(), good + several).status, 0);
}

TEST(BookletProgram, TemplateErrorsAreTheGamesMessages)
{
    Folder folder;
    const std::string puzzle = test::text(generated(0, 5)[0]) + "\n";
    std::string original = slurp(VORLIK_SUDOKU_TEMPLATE);
    std::string undefined = original;
    // The 11 characters of "[Fusszeile]" are replaced in the game's real template, so the unknown
    // variable is its only difference.
    undefined.replace(undefined.find("[Fusszeile]"), 11, "[Fussnote]");
    spit(folder / "undefined.lrf", undefined);
    // Half of the file is XML that breaks off in the middle, which must be reported as a load
    // error.
    spit(folder / "broken.lrf", original.substr(0, original.size() / 2));
    const struct
    {
        const char* templateFile;
        std::string message;
    } cases[] = {
        { "missing.lrf",
            "vorlik-sudoku-print: cannot load the template: File not found ("
                + (folder / "missing.lrf").string() + ")\n" },
        { "broken.lrf", "vorlik-sudoku-print: cannot load the template: " },
        { "undefined.lrf",
            "vorlik-sudoku-print: the template asks for an unknown variable: Fussnote\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateFile);
        const Outcome run
            = runPrint({ "--template", c.templateFile, "-o", "heft.pdf" }, folder.path(), puzzle);
        EXPECT_EQ(run.status, 1);
        // Only the start is compared, because for the broken template the reason given by the XML
        // reader follows.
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
    // copy_file takes the permissions along, so the copy can be executed. It looks for its
    // template in programFolder, and the error message names that path.
    fs::copy_file(VORLIK_SUDOKU_PRINT, programFolder / "vorlik-sudoku-print");
    fs::copy_file(VORLIK_SUDOKU_TEMPLATE, work / "Sudoku.lrf");
    const Outcome run
        = RunProgram({ (programFolder / "vorlik-sudoku-print").string(), "-o", "heft.pdf" },
            work.path(), test::text(generated(0, 9)[0]) + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
        "vorlik-sudoku-print: cannot load the template: File not found ("
            + (programFolder / "Sudoku.lrf").string() + ")\n");
    EXPECT_FALSE(fs::exists(work / "heft.pdf"));
}

TEST(BookletProgram, BadArgumentsExitWithTwoAndOneLine)
{
    Folder folder;
    // Wrong arguments end with status 2, while faults in boards, templates or output end with 1.
    // Among the titles, "\xc3(" is not valid UTF-8, since the first byte calls for a continuation
    // byte, and "\xc2\x9b" is valid but encodes the control character U+009B.
    const std::vector<std::vector<std::string>> cases {
        {},
        { "-o" },
        { "-o", "heft.pdf", "--level", "extrem" },
        { "-o", "heft.pdf", "--bogus" },
        { "-o", "heft.pdf", "-o", "zwei.pdf" },
        { "--solutions=ja", "-o", "heft.pdf" },
        { "--template=", "-o", "heft.pdf" },
        { "heft.txt" },
        { "--title", "Heft\tzwei", "-o", "heft.pdf" },
        { "--title", "Zeile\neins", "-o", "heft.pdf" },
        { "--title", "\xc3(kaputt", "-o", "heft.pdf" },
        { "--title", "\xc2\x9b", "-o", "heft.pdf" },
        { "--layout", "4x4", "-o", "heft.pdf" },
        { "--layout", "2x", "-o", "heft.pdf" },
        { "--paper", "a3", "-o", "heft.pdf" },
        { "--solutions-layout", "3x4", "-o", "heft.pdf" },
        { "--title", std::string(400, 'W'), "-o", "heft.pdf" },
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args)
            shown += "'" + a + "' ";
        SCOPED_TRACE(shown);
        // The board on standard input is printable without --solutions, so the arguments alone
        // cause the refusal.
        const Outcome run = runPrint(args, folder.path(), std::string(81, '.') + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("vorlik-sudoku-print: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(folder.files().empty());
    }
    const Outcome help = runPrint({ "--help" }, folder.path());
    // Help that was asked for is a success and goes to standard output; the error stream stays
    // empty.
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vorlik-sudoku-print", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
}

TEST(BookletProgram, OutputErrorsLeaveNothingBehind)
{
    Folder folder;
    const std::string input = boardLines(generated(1, 21));
    fs::create_directory(folder / "ordner");
    const Outcome missing
        = runPrint({ "-o", (folder / "fehlt" / "heft.pdf").string() }, folder.path(), input);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot write the booklet: Cannot write file"), std::string::npos)
        << missing.err;
    // Here the name exists but belongs to a folder, which cannot be replaced by a booklet.
    const Outcome isFolder = runPrint({ "-o", "ordner" }, folder.path(), input);
    EXPECT_EQ(isFolder.status, 1);
    EXPECT_NE(isFolder.err.find("cannot write the booklet"), std::string::npos) << isFolder.err;

    // A disk that fills up half-way: file-size limits far below the booklet's size. Where the
    // last write stops differs from run to run (and from limit to limit), so several runs.
    spit(folder / "heft.pdf", "old");
    for (const int limit : { 3000, 8000, 12000, 12000, 12000, 16000, 20000, 20000 }) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit));
        // Writing past this limit makes the kernel send SIGXFSZ, which by default ends the
        // process. Status 1 with a message shows that the printer received the write error instead
        // and could report it.
        const Outcome full = RunProgram({ "/usr/bin/prlimit", "--fsize=" + std::to_string(limit),
                                            "--", VORLIK_SUDOKU_PRINT, "-o", "heft.pdf" },
            folder.path(), input);
        EXPECT_EQ(full.status, 1) << full.err;
        EXPECT_NE(full.err.find("cannot write the booklet: Cannot write file"), std::string::npos)
            << full.err;
        // Checked after each limit: a write that stopped half-way must not have touched the old
        // booklet.
        EXPECT_EQ(slurp(folder / "heft.pdf"), "old");
    }
    // One listing after all the runs is enough to show that none of them left a temporary file.
    EXPECT_EQ(folder.files(), (std::vector<std::string> { "heft.pdf", "ordner" }));
}

// One numbered grid on a sheet as pdftotext shows it. The caption over a grid spans the grid's
// width: the number at its left edge, the level at its right one; the cells follow below.
struct ShownGrid
{
    QString label; // "Nr." or "Lösung"
    int number = 0;
    QString level;
    std::vector<QString> cells; // row-major, "" for none
};

std::vector<ShownGrid> gridsOnPage(const PdfPage& page)
{
    std::vector<std::size_t> captions;
    // The last word is not tried, since a caption needs the number that follows it. Whole words
    // are compared, so the page heading "Lösungen" is not taken for a caption.
    for (std::size_t i = 0; i + 1 < page.size(); ++i) {
        if (page[i].text == QLatin1String("Nr.") || page[i].text == QStringLiteral("Lösung"))
            captions.push_back(i);
    }
    // Row by row, left to right: the order the places of a layout are filled in.
    std::sort(captions.begin(), captions.end(), [&page](std::size_t a, std::size_t b) {
        const QRectF& boxA = page[a].box;
        const QRectF& boxB = page[b].box;
        // Words on one line can differ slightly in their boxes, so bottoms less than a point apart
        // count as the same line and the left edge decides.
        if (std::abs(boxA.bottom() - boxB.bottom()) >= 1)
            return boxA.bottom() < boxB.bottom();
        return boxA.left() < boxB.left();
    });
    std::vector<ShownGrid> grids;
    for (const std::size_t c : captions) {
        const Word& label = page[c];
        const Word& number = page[c + 1];
        // The next caption to the right on the same line ends this one's span.
        double spanEnd = 1e9;
        for (const std::size_t other : captions) {
            if (std::abs(page[other].box.bottom() - label.box.bottom()) < 1
                && page[other].box.left() > label.box.right())
                spanEnd = std::min(spanEnd, page[other].box.left());
        }
        ShownGrid grid;
        grid.label = label.text;
        grid.number = number.text.toInt();
        double right = 0;
        QStringList level;
        // The level is made of the words on the caption's line between the number and the next
        // caption. Its right edge is taken as the grid's right edge, so gridsOnPage needs a level
        // over each grid; without one the width could not be measured.
        for (const Word& word : page) {
            if (std::abs(word.box.bottom() - label.box.bottom()) < 1
                && word.box.left() > number.box.right() && word.box.right() < spanEnd) {
                level << word.text;
                right = std::max(right, word.box.right());
            }
        }
        grid.level = level.join(u' ');
        const double left = label.box.left();
        // The grid is taken as a square of nine equal cells. With left = 50 and right = 230 a cell
        // is 20 points wide, and a digit centred at x = 95 falls in column int(45 / 20) = 2,
        // counted from 0.
        const double cell = (right - left) / 9;
        const double top = label.box.bottom() + 1;
        grid.cells.resize(81);
        for (const Word& word : page) {
            const QPointF centre = word.box.center();
            // Words of more than one character and digits outside the square, such as those of
            // other grids or the page number, are passed over.
            if (word.text.size() != 1 || !word.text[0].isDigit() || centre.x() < left
                || centre.x() > right || centre.y() < top || centre.y() > top + 9 * cell)
                continue;
            // A centre exactly on the right edge would give 9, and the clamp keeps it in the last
            // column; the row is treated the same way.
            const int column = std::clamp(int((centre.x() - left) / cell), 0, 8);
            const int row = std::clamp(int((centre.y() - top) / cell), 0, 8);
            EXPECT_TRUE(grid.cells[std::size_t(row * 9 + column)].isEmpty())
                << "two digits in a cell";
            grid.cells[std::size_t(row * 9 + column)] += word.text;
        }
        grids.push_back(grid);
    }
    return grids;
}

// The 81 cells of a grid as text, "" for an empty one.
std::vector<QString> cellsOf(const TDoneAr& grid)
{
    std::vector<QString> cells(81);
    for (std::size_t p = 0; p < 81; ++p) {
        if (grid.at(p) != 0)
            cells[p] = QString::number(grid.at(p));
    }
    return cells;
}

TEST(BookletProgram, TwoByThreeSheetsNumberEachPuzzleWithItsOwnLevelAndSolution)
{
    Folder folder;
    struct Puzzle
    {
        TDoneAr grid;
        std::string written; // after the tab; empty = no tab
        QString shown;
    };
    // Four ways to give a level are mixed: the plain name, the hyphenated name, the number and
    // none at all.
    std::vector<Puzzle> puzzles;
    for (const TDoneAr& grid : generated(0, 31))
        puzzles.push_back({ grid, "leicht", QStringLiteral("leicht") });
    for (const TDoneAr& grid : generated(3, 32))
        puzzles.push_back({ grid, "sehr-schwer", QStringLiteral("sehr schwer") });
    puzzles.push_back({ generated(2, 33)[0], "2", QStringLiteral("schwer") });
    // A line without a level takes the one of --level.
    puzzles.push_back({ generated(1, 34)[0], "", QStringLiteral("mittel") });
    ASSERT_EQ(puzzles.size(), 8u);
    // Three easy, three very hard and two single puzzles make eight. Taking out the third leaves
    // seven, one more than the six places of a 2x3 sheet, so a second sheet begins.
    puzzles.erase(puzzles.begin() + 2); // seven
    std::string input;
    for (const Puzzle& puzzle : puzzles)
        input += test::text(puzzle.grid) + (puzzle.written.empty() ? "" : "\t" + puzzle.written)
            + "\n";
    spit(folder / "heft.txt", input);

    const Outcome run = runPrint({ "--layout", "2x3", "--solutions", "--level", "mittel", "--title",
                                     "Klasse 4b", "-o", "heft.pdf", "heft.txt" },
        folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<PdfPage> pages = readWords(folder / "heft.pdf");
    ASSERT_EQ(pages.size(), 4u);
    // Pages 1 and 2 hold puzzles 1 to 6 and 7, pages 3 and 4 the solutions in the same split. The
    // solutions start on a new sheet although five places on page 2 are free.
    const std::size_t firstOnPage[] = { 1, 7, 1, 7 };
    const std::size_t countOnPage[] = { 6, 1, 6, 1 };
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const bool answers = k >= 2;
        const QString text = pageText(pages[k]);
        EXPECT_TRUE(
            text.startsWith(answers ? QStringLiteral("Lösungen ") : QStringLiteral("Klasse 4b ")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Seite %1 von 4").arg(k + 1)))
            << text.toStdString();
        // On a sheet of several grids the level belongs to each caption, not to the page heading.
        EXPECT_FALSE(text.contains(QLatin1String("Schwierigkeitsgrad"))) << text.toStdString();
        const std::vector<ShownGrid> grids = gridsOnPage(pages[k]);
        ASSERT_EQ(grids.size(), countOnPage[k]);
        for (std::size_t g = 0; g < grids.size(); ++g) {
            const ShownGrid& grid = grids[g];
            // On page 2 the only grid has number 7 + 0 = 7, which is puzzles[6], the one that
            // takes its level from --level.
            const std::size_t number = firstOnPage[k] + g;
            SCOPED_TRACE("grid " + std::to_string(number));
            EXPECT_EQ(grid.label, answers ? QStringLiteral("Lösung") : QStringLiteral("Nr."));
            EXPECT_EQ(grid.number, int(number));
            const Puzzle& puzzle = puzzles[number - 1];
            // Holds for the answer pages as well, where the caption repeats the level of the
            // puzzle.
            EXPECT_EQ(grid.level, puzzle.shown);
            if (!answers) {
                EXPECT_EQ(grid.cells, cellsOf(puzzle.grid));
                continue;
            }
            TDoneAr reference;
            ASSERT_EQ(test::countSolutions(puzzle.grid, 2, &reference), 1);
            EXPECT_EQ(grid.cells, cellsOf(reference));
        }
    }
    const std::string info = pdfInfo(folder / "heft.pdf");
    EXPECT_NE(info.find("Pages:           4\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Klasse 4b\n"), std::string::npos) << info;
}

TEST(BookletProgram, EveryPaperKeepsItsGridsInsideThePage)
{
    Folder folder;
    const std::vector<TDoneAr> puzzles = generated(1, 41);
    // The lines carry a level because gridsOnPage measures a grid by it.
    const std::string input = boardLines(puzzles, "\tmittel");
    const struct
    {
        const char* paper;
        const char* layout;
        const char* pageSize;
        // The exact size in points, such as 210 mm * 72 / 25.4 = 595.276 for A4. pdfinfo shows
        // rounded figures, so the text and the size are kept apart.
        QSizeF points;
    } cases[] = {
        { "a4", "2x3", "595 x 842 pts (A4)", { 595.276, 841.89 } },
        { "a5", "2x3", "420 x 595 pts (A5)", { 419.528, 595.276 } },
        { "letter", "2x3", "612 x 792 pts (letter)", { 612, 792 } },
        { "A5", "1x1", "420 x 595 pts (A5)", { 419.528, 595.276 } },
        { "Letter", "3x4", "612 x 792 pts (letter)", { 612, 792 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + c.layout);
        const Outcome run = runPrint(
            { "--paper", c.paper, "--layout", c.layout, "-o", "heft.pdf" }, folder.path(), input);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string info = pdfInfo(folder / "heft.pdf");
        EXPECT_NE(info.find(std::string("Page size:       ") + c.pageSize), std::string::npos)
            << info;
        const std::vector<PdfPage> pages = readWords(folder / "heft.pdf");
        const bool single = std::string(c.layout) == "1x1";
        // The three puzzles fit on one sheet of 2x3 or 3x4 and need three sheets of 1x1.
        ASSERT_EQ(pages.size(), single ? 3u : 1u);
        // Everything stays clear of the paper's edge by a printer's margin.
        const QRectF inside = QRectF(QPointF(0, 0), c.points).adjusted(14, 14, -14, -14);
        for (const PdfPage& page : pages) {
            for (const Word& word : page)
                EXPECT_TRUE(inside.contains(word.box)) << word.text.toStdString();
        }
        if (single) {
            // One grid a page, every given on it.
            for (std::size_t k = 0; k < 3; ++k) {
                const auto digits = std::count_if(pages[k].begin(), pages[k].end(),
                    [](const Word& w) { return w.text.size() == 1 && w.text[0].isDigit(); });
                // "Nr. k" and "Seite k von 3" add three digits.
                EXPECT_EQ(digits,
                    std::count_if(puzzles[k].cells().begin(), puzzles[k].cells().end(),
                        [](std::uint8_t d) { return d != 0; })
                        + 3);
            }
            continue;
        }
        const std::vector<ShownGrid> grids = gridsOnPage(pages[0]);
        ASSERT_EQ(grids.size(), 3u);
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(grids[g].number, int(g + 1));
            EXPECT_EQ(grids[g].cells, cellsOf(puzzles[g]));
        }
    }
}

TEST(BookletProgram, FaultsEndInOneLineAndWriteNothing)
{
    Folder folder;
    const std::string puzzle = test::text(generated(0, 51)[0]);
    spit(folder / "a.txt", puzzle + "\n");
    std::string clash = puzzle;
    // A second copy of the first given within its row.
    const std::size_t given = clash.find_first_not_of('.');
    // given / 9 * 9 is the start of the row: for position 12 it is 9, and the row ends before 18.
    // The assertion makes sure that the empty cell found lies in that same row.
    const std::size_t free = clash.find('.', given / 9 * 9);
    ASSERT_LT(free, given / 9 * 9 + 9);
    // The digit now stands twice in its row. The expected message builds the digit and the row
    // number from the same two values, so it fits whatever puzzle was generated.
    clash[free] = clash[given];
    // The two cases that name a.txt as output differ only in spelling. "./a.txt" must be
    // recognised as the same file as the input, which a comparison of the names would not do.
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        Stdin stdinKind;
        int status;
        std::string message;
    } cases[] = {
        { "stdin closed", { "-o", "heft.pdf" }, "", Stdin::Closed, 1,
            "vorlik-sudoku-print: standard input: cannot read: Bad file descriptor\n" },
        { "stdin a folder", { "-o", "heft.pdf" }, "", Stdin::Folder, 1,
            "vorlik-sudoku-print: standard input: is a folder, not a file of boards\n" },
        { "output is the input", { "-o", "a.txt", "a.txt" }, "", Stdin::Text, 1,
            "vorlik-sudoku-print: the output a.txt is an input (a.txt); nothing read or "
            "written\n" },
        { "output is the input by another name", { "-o", "./a.txt", "a.txt" }, "", Stdin::Text, 1,
            "vorlik-sudoku-print: the output ./a.txt is an input (a.txt); nothing read or "
            "written\n" },
        { "clashing board without --solutions", { "-o", "heft.pdf" }, puzzle + "\n" + clash + "\n",
            Stdin::Text, 1,
            "vorlik-sudoku-print: line 2: the givens clash: two " + std::string(1, clash[given])
                + "s in row " + std::to_string(given / 9 + 1)
                + "\nvorlik-sudoku-print: no booklet written\n" },
        { "byte-order mark", { "-o", "heft.pdf" }, "\xEF\xBB\xBF" + puzzle + "\n", Stdin::Text, 1,
            "vorlik-sudoku-print: line 1: starts with a byte-order mark (U+FEFF); save the boards "
            "as UTF-8 without one\nvorlik-sudoku-print: no booklet written\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runPrint(c.args, folder.path(), c.input, c.stdinKind);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
        // a.txt is input and, in two cases, also the output, so both the list of files and its
        // content must be as before.
        EXPECT_EQ(folder.files(), std::vector<std::string> { "a.txt" });
        EXPECT_EQ(slurp(folder / "a.txt"), puzzle + "\n");
    }
}

TEST(BookletProgram, WritesIntoAPipeAndAFifoInPlace)
{
    Folder folder;
    const std::string input = boardLines(generated(1, 61));
    ASSERT_EQ(mkfifo((folder / "rohr").c_str(), 0600), 0);
    // "-" and /dev/stdout are read through the pipe. For "rohr" the path in fifo makes
    // runIntoReader open the FIFO and send standard output to /dev/null.
    const struct
    {
        const char* output;
        fs::path fifo;
    } cases[] = {
        { "-", {} },
        { "/dev/stdout", {} },
        { "rohr", folder / "rohr" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome run
            = runIntoReader({ "-o", c.output, "--solutions" }, folder.path(), input, c.fifo);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("%PDF-", 0), 0u);
        // pdfinfo needs a file, so what was read is stored and removed again before the folder is
        // listed.
        spit(folder / "gelesen.pdf", run.out);
        const std::string info = pdfInfo(folder / "gelesen.pdf");
        // Three puzzles and three solutions, one a page, show that the PDF arrived whole.
        EXPECT_NE(info.find("Pages:           6\n"), std::string::npos) << info;
        fs::remove(folder / "gelesen.pdf");
        // The FIFO is still a FIFO, and nothing else was left in the folder.
        EXPECT_TRUE(fs::is_fifo(folder / "rohr"));
        EXPECT_EQ(folder.files(), std::vector<std::string> { "rohr" });
    }
}

// A reader that stops after the first byte (`-o - | head -c 1`) of a booklet larger than a pipe
// holds: with SIGPIPE at its default action the printer ends by it without a word, as seq or
// grep do; where SIGPIPE is ignored the closed pipe is an output error, status 1 and one line
// that gives the system's reason (its words depend on the locale: "Broken pipe").
TEST(BookletProgram, AReaderThatStopsEarlyEndsThePrinterQuietlyOrAsAnOutputError)
{
    Folder folder;
    // 30 puzzles and their solutions: some 100 KiB of PDF, more than a pipe holds.
    std::string input;
    // The call has the same seed each time, so the same three puzzles are repeated; a board may
    // occur more than once in a booklet.
    for (int n = 0; n < 10; ++n)
        input += boardLines(generated(1, 40));
    const struct
    {
        const char* name;
        bool sigpipeIgnored;
        // 128 + SIGPIPE is how runIntoReader reports a process ended by that signal; status 1
        // means that the printer exited by itself.
        int status;
        bool quiet;
    } cases[] = {
        { "SIGPIPE at its default action", false, 128 + SIGPIPE, true },
        { "SIGPIPE ignored", true, 1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runIntoReader(
            { "-o", "-", "--solutions" }, folder.path(), input, {}, Reader { 1, c.sigpipeIgnored });
        // The single byte read is the first of "%PDF-".
        EXPECT_EQ(run.out, "%");
        EXPECT_EQ(run.status, c.status);
        if (c.quiet) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(run.err.starts_with(
                "vorlik-sudoku-print: cannot write the booklet: Cannot write file: "))
                << run.err;
            EXPECT_TRUE(run.err.ends_with(" (standard output)\n")) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            // Lower case makes the comparison independent of the capital in "Broken pipe".
            std::string lower = run.err;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            EXPECT_NE(lower.find("broken pipe"), std::string::npos) << run.err;
        }
        EXPECT_TRUE(folder.files().empty());
    }
}

TEST(BookletProgram, ADeviceIsWrittenInPlaceAndNeverReplaced)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making device nodes needs root";
    Folder folder;
    const std::string input = test::text(generated(1, 62)[0]) + "\n";
    // Copies of /dev/null (takes everything) and /dev/full (every write fails: disk full).
    ASSERT_EQ(mknod((folder / "leer").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    // Device 1, 7 accepts the open but fails each write with "No space left on device", so the
    // error comes from writing and not from opening.
    ASSERT_EQ(mknod((folder / "voll").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    const Outcome fine = runPrint({ "-o", "leer" }, folder.path(), input);
    EXPECT_EQ(fine.status, 0) << fine.err;
    const Outcome full = runPrint({ "-o", "voll" }, folder.path(), input);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
        "vorlik-sudoku-print: cannot write the booklet: Cannot write file: No space left on "
        "device (voll)\n");
    // A booklet finished under another name and then renamed would have turned the node into a
    // regular file. A node that is still a character device shows that the output was written into
    // it.
    for (const char* node : { "leer", "voll" })
        EXPECT_TRUE(fs::is_character_file(folder / node)) << node;
    EXPECT_EQ(folder.files(), (std::vector<std::string> { "leer", "voll" }));
}

TEST(BookletProgram, ALongTitleIsSetSmallerAndShownWhole)
{
    Folder folder;
    const std::string title = "Sudoku-Wettbewerb der Grundschule am Lindenplatz, Klasse 4b!";
    // Fixes the length that the test is about, so a later change to the text cannot quietly
    // shorten it.
    ASSERT_EQ(title.size(), 60u);
    for (const char* paper : { "a4", "a5" }) {
        SCOPED_TRACE(paper);
        const Outcome run = runPrint({ "--title", title, "--paper", paper, "-o", "heft.pdf" },
            folder.path(), test::text(generated(0, 71)[0]) + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<PdfPage> pages = readWords(folder / "heft.pdf");
        ASSERT_EQ(pages.size(), 1u);
        const QStringList words = QString::fromStdString(title).split(u' ');
        // Guards the index below: the page must have at least as many words as the title.
        ASSERT_GE(pages[0].size(), std::size_t(words.size()));
        const double paperWidth = std::string(paper) == "a4" ? 595.276 : 419.528;
        for (qsizetype w = 0; w < words.size(); ++w) {
            // The title is the first thing on the page, so its words are compared one by one with
            // the page's first words. A title cut short or broken up would differ here.
            const Word& word = pages[0][std::size_t(w)];
            EXPECT_EQ(word.text, words[w]);
            // One line, on the page.
            EXPECT_NEAR(word.box.top(), pages[0][0].box.top(), 1.0) << word.text.toStdString();
            EXPECT_GT(word.box.left(), 0);
            EXPECT_LT(word.box.right(), paperWidth);
        }
        // The document information has to carry the full title as well, whatever size it was set
        // in.
        EXPECT_NE(pdfInfo(folder / "heft.pdf").find("Title:           " + title + "\n"),
            std::string::npos);
    }
}

TEST(BookletProgram, StopsReadingAnEndlessStreamAtTheBoardLimit)
{
    Folder folder;
    // The input has to keep flowing while the printer runs, so the test makes its own pipe and
    // spawn instead of passing a finished text to runPrint.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[0], 0);
    // If the printer kept a write end of its own input, it could never see the end of that input.
    posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    posix_spawn_file_actions_addopen(
        &files, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv needs writable characters, so the arguments are held in strings that outlive the spawn.
    std::string program = VORLIK_SUDOKU_PRINT;
    std::string o = "-o";
    std::string out = (folder / "heft.pdf").string();
    char* argv[] = { program.data(), o.data(), out.data(), nullptr };
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&files);
    // This process must give up its read end. Otherwise the pipe would still have a reader after
    // the printer has gone, and the writing below would block on a full pipe instead of failing.
    close(pipeEnds[0]);
    // As `yes LINE |`: lines until the reader is gone, at most a hundred times the limit.
    const auto oldPipeHandler = signal(SIGPIPE, SIG_IGN);
    const std::string line = test::text(generated(0, 81)[0]) + "\n";
    std::size_t written = 0;
    bool readerGone = false;
    // 100 * 10000 is a million lines of 82 bytes, about 82 MB. This bound ends the test even if
    // the printer reads on without a limit, and readerGone then stays false.
    for (; written < 100 * 10000 && !readerGone; ++written) {
        // write may accept only part of a line, so the rest is offered again from where it
        // stopped.
        for (std::size_t done = 0; done < line.size();) {
            const ssize_t n = write(pipeEnds[1], line.data() + done, line.size() - done);
            // With SIGPIPE ignored, a pipe without a reader makes write return -1, which is the
            // sign awaited here.
            if (n < 0) {
                readerGone = true;
                break;
            }
            done += std::size_t(n);
        }
    }
    // Closed before waiting, so that a printer which is still reading gets the end of its input
    // and can finish.
    close(pipeEnds[1]);
    signal(SIGPIPE, oldPipeHandler);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // The proof that the printer stopped by itself: its end of the pipe was closed while lines
    // were still being written.
    EXPECT_TRUE(readerGone) << written << " lines written";
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 1);
    const std::string err = slurp(folder / "err");
    EXPECT_NE(err.find("line 10001: more than 10000 lines; a booklet holds at most 10000 boards, "
                       "reading stopped here\n"),
        std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(folder / "heft.pdf"));
}

} // namespace
} // namespace vorlik
