// What each booklet page answers for the template's variables, the arguments, and the report's
// page-at-a-time building and PDF writing the booklet streams through.

#include "booklet/booklet.h"
#include "print/report/pagepainter.h"
#include "print/report/pdfexport.h"
#include "print/report/reporterror.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace vorlik::booklet {
namespace {

// The 81 cells run row by row from the top left, with '.' for an empty cell. Index 9, the '6', is
// therefore row 2, column 1.
const std::string kPuzzle
    = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// --- Variables ---------------------------------------------------------------------------------

struct NameCase
{
    // Row and column count from 1, as TDoneAr::index takes them in the checks below.
    int row;
    int column;
    // The name is built as p_block_cell_0. Row 2, column 3 lies in block 1 and is the sixth cell
    // there, which gives p_1_6_0.
    const char* name;
};

TEST(CellNames, NumberBlocksAndCellsLeftToRightThenTopToBottom)
{
    // The cases mix block corners, a centre and inner cells, so a table that mixed up rows and
    // columns or numbered cells along the whole row would fail. For example, row 6, column 7 is
    // block 6, cell 7.
    const NameCase cases[] = {
        { 1, 1, "p_1_1_0" },
        { 1, 4, "p_2_1_0" },
        { 2, 3, "p_1_6_0" },
        { 3, 9, "p_3_9_0" },
        { 4, 1, "p_4_1_0" },
        { 5, 5, "p_5_5_0" },
        { 6, 7, "p_6_7_0" },
        { 9, 1, "p_7_7_0" },
        { 9, 9, "p_9_9_0" },
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ZahlPanelNames()[TDoneAr::index(c.row, c.column)], QLatin1String(c.name))
            << c.row << "," << c.column;
    }
    // A set drops duplicates, so a size of 81 shows that no two cells share a name, which the nine
    // samples alone could not.
    const std::set<QString> distinct(ZahlPanelNames().begin(), ZahlPanelNames().end());
    EXPECT_EQ(distinct.size(), 81u);
}

TEST(AnswerValue, AnswersTheGamesVariablesAndLeavesTheRestAlone)
{
    // No title is given here, so the heading expected below is the one used when titleGiven stays
    // unset.
    Options options;
    options.level = "sehr schwer";
    TCaptionAr board;
    for (std::size_t p = 0; p < 81; ++p)
        board.at(p) = kPuzzle[p] == '.' ? '\0' : kPuzzle[p];
    // This cell is '.' in the puzzle, and the overwrite puts a character there that is not a
    // digit. The page has to print it as an empty text instead of passing the letter through.
    board.at(TDoneAr::index(1, 3)) = 'X';
    const PageValues values = PuzzlePage(options, board);

    const struct
    {
        const char* name;
        std::optional<QString> value; // nullopt: not answered
    } cases[] = {
        { "Ueberschrift", QStringLiteral("VORLIK Sudoku") },
        { "Schwierigkeitsgrad", QStringLiteral("sehr schwer") },
        { "Fusszeile", values.fusszeile },
        { "p_1_1_0", QStringLiteral("5") }, // row 1, column 1
        { "p_1_2_0", QStringLiteral("3") },
        { "p_1_3_0", QString() }, // 'X' prints as an empty cell
        { "p_1_4_0", QStringLiteral("6") }, // row 2, column 1
        { "p_9_9_0", QStringLiteral("9") },
        { "p_5_5_0", QString() }, // empty cells are answered, with the empty text
        { "p_1_1_1", std::nullopt }, // a candidate mark's name
        { "ueberschrift", std::nullopt }, // letter case counts
        { "PAGE#", std::nullopt }, // the report's own
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        QVariant value;
        // The value starts out invalid for each name and stays so when the name is not answered.
        // An empty QString makes it valid, and that is how an empty cell differs from an unknown
        // name.
        AnswerReportVariable(values, QString::fromUtf8(c.name), value);
        if (!c.value) {
            EXPECT_FALSE(value.isValid()) << c.name;
            // The expected value is nullopt here, so the loop must go on before it is dereferenced
            // below.
            continue;
        }
        ASSERT_TRUE(value.isValid()) << c.name;
        EXPECT_EQ(value.toString(), *c.value) << c.name;
    }
    // The Fusszeile case above compares the footer with itself and would also pass for an empty
    // one, so its having a text is checked separately.
    EXPECT_FALSE(values.fusszeile.isEmpty());
}

TEST(PageValues, SolutionPagesNameTheirPuzzleAndCarryEveryDigit)
{
    Options options;
    options.title = "Zugfahrt";
    options.titleGiven = true;
    TDoneAr grid;
    // Each row gets the digits 1 to 9 in order, for example 1 at index 0, 9 at index 8 and 1 again
    // at index 9. This is no valid Sudoku, but the page only has to show the digits it is given.
    for (std::size_t p = 0; p < 81; ++p)
        grid.at(p) = static_cast<std::uint8_t>(1 + p % 9);
    // The 3 is the puzzle's number, which reappears in the heading. The title in the same options
    // must not replace that heading.
    const PageValues solution = SolutionPage(options, 3, grid);
    EXPECT_EQ(solution.ueberschrift, QStringLiteral("Lösung 3"));
    EXPECT_TRUE(solution.schwierigkeitsgrad.isEmpty());
    for (std::size_t p = 0; p < 81; ++p)
        EXPECT_EQ(solution.cells[p], QString::number(1 + p % 9)) << p;

    // With the same options a puzzle page does take the given title. An all-empty board is enough,
    // since only the heading is looked at.
    const PageValues puzzle = PuzzlePage(options, TCaptionAr {});
    EXPECT_EQ(puzzle.ueberschrift, QStringLiteral("Zugfahrt"));
}

// --- Arguments ---------------------------------------------------------------------------------

struct ArgumentCase
{
    // The views point at string literals, which live as long as the program, so no case owns its
    // text.
    std::vector<std::string_view> args;
    // This is only a part of the expected message, so the program may put more words around it.
    const char* problem; // nullptr: accepted
};

TEST(ParseArguments, RefusesWithOneLineThatNamesTheFault)
{
    // The rows cover a missing output, an option at the end without its value, an empty value both
    // as "--output=" and as a separate argument, repeats across the short and long spelling, and
    // unknown names. Each row has one fault in reading order, so the expected message is
    // unambiguous.
    const ArgumentCase cases[] = {
        { {}, "missing -o FILE" },
        { { "puzzles.txt" }, "missing -o FILE" },
        { { "-o" }, "missing value for -o" },
        { { "--output=" }, "--output needs a file name" },
        { { "-o", "a.pdf", "--output", "b.pdf" }, "--output given twice" },
        { { "-o", "a.pdf", "--level" }, "missing value for --level" },
        { { "-o", "a.pdf", "--level", "extrem" }, "unknown level 'extrem'" },
        { { "-o", "a.pdf", "--level=4" }, "unknown level '4'" },
        { { "-o", "a.pdf", "--level", "0", "--level", "1" }, "--level given twice" },
        { { "-o", "a.pdf", "--solutions", "--solutions" }, "--solutions given twice" },
        { { "-o", "a.pdf", "--solutions=yes" }, "--solutions takes no value" },
        { { "-o", "a.pdf", "--template", "" }, "--template needs a file name" },
        { { "-o", "a.pdf", "--seed", "7" }, "unknown option '--seed'" },
        { { "-o", "a.pdf", "-x" }, "unknown option '-x'" },
        { { "-o", "a.pdf", "--title" }, "missing value for --title" },
    };
    for (const ArgumentCase& c : cases) {
        const auto parsed = ParseArguments(c.args);
        // The result holds either Options or the message. A null pointer here means that the
        // arguments were accepted, and the assertion must stop before the pointer is used.
        const auto* problem = std::get_if<std::string>(&parsed);
        ASSERT_NE(problem, nullptr) << c.problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    }
}

TEST(ParseArguments, TakesEveryOptionInBothSpellings)
{
    // Options and inputs are mixed on purpose. A lone "-" is kept as an input, and after "--" even
    // "--b.txt" counts as a file name. Values come both after '=' and as the next argument.
    const std::vector<std::string_view> args { "--solutions", "--level=sehr-schwer", "--title",
        "Heft 1", "--template=mein.lrf", "a.txt", "--output", "heft.pdf", "-", "--", "--b.txt" };
    const auto parsed = ParseArguments(args);
    // The text after << is evaluated only when the assertion fails, so std::get meets the string
    // alternative exactly when it is there and does not throw on success.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
    const Options& options = std::get<Options>(parsed);
    EXPECT_TRUE(options.solutions);
    // The hyphenated spelling saves quoting on a command line, but the stored level is the name
    // with a blank.
    EXPECT_EQ(options.level, "sehr schwer");
    EXPECT_TRUE(options.titleGiven);
    EXPECT_EQ(options.title, "Heft 1");
    EXPECT_EQ(options.templatePath, "mein.lrf");
    EXPECT_EQ(options.output, "heft.pdf");
    EXPECT_EQ(options.inputs, (std::vector<std::string> { "a.txt", "-", "--b.txt" }));

    // A level may be given as a number from 0 or by its name, and both end as the same name: "2"
    // is stored as "schwer".
    const struct
    {
        std::string_view level;
        const char* name;
    } levels[] = { { "0", "leicht" }, { "mittel", "mittel" }, { "2", "schwer" },
        { "sehr schwer", "sehr schwer" } };
    for (const auto& l : levels) {
        const auto one = ParseArguments({ "-o", "x.pdf", "--level", l.level });
        ASSERT_TRUE(std::holds_alternative<Options>(one)) << l.level;
        EXPECT_EQ(std::get<Options>(one).level, l.name);
    }
    // With nothing but an output file the level, title flag and inputs stay at their empty
    // defaults, so later code can tell "not given" from a value.
    const auto plain = ParseArguments({ "-o", "x.pdf" });
    ASSERT_TRUE(std::holds_alternative<Options>(plain));
    EXPECT_TRUE(std::get<Options>(plain).level.empty());
    EXPECT_FALSE(std::get<Options>(plain).titleGiven);
    EXPECT_TRUE(std::get<Options>(plain).inputs.empty());

    const auto help = ParseArguments({ "--bogus-later", "-h" });
    // An unknown option before --help is refused first: arguments are read left to right.
    EXPECT_TRUE(std::holds_alternative<std::string>(help));
    // In this order --help ends the reading, so neither the unknown option after it nor the
    // missing -o is reported.
    const auto helpFirst = ParseArguments({ "--help", "--bogus" });
    ASSERT_TRUE(std::holds_alternative<Options>(helpFirst));
    EXPECT_TRUE(std::get<Options>(helpFirst).help);
}

// --- Building and writing pages one at a time --------------------------------------------------

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    // The file is closed when it goes out of scope at the return, which flushes it, so a caller
    // can load the path at once.
    QFile file(path);
    // This is EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns something.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A template of one page per text.
QByteArray templateXml(const QStringList& texts)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n";
    for (const QString& text : texts) {
        // The text goes into the XML without escaping, so a caller must not pass '<' or '&' in it.
        xml += "<page><text x=\"0\" y=\"0\" width=\"150\" height=\"10\">" + text.toUtf8()
            + "</text></page>\n";
    }
    return xml + "</report>\n";
}

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    // If pdfinfo is not found the path is empty and nothing starts. The wait then returns false
    // and the expectation reports it. The wait is limited to 30 seconds.
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), { pdf });
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList filesIn(const QTemporaryDir& dir)
{
    // Sorting by name makes the result comparable with a literal list, whatever order the file
    // system returns.
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

TEST(PreparePage, NumbersThePageForTheWholeDocument)
{
    QTemporaryDir dir;
    report::Report report;
    // Three template pages: the first uses only the report's own variables, the second adds one
    // that the callback answers, and the third names one that nobody answers.
    report.LoadFromFile(writeFile(dir, QStringLiteral("t.lrf"),
        templateXml({ QStringLiteral("A [PAGE#]/[TOTALPAGES] [DATE]"),
            QStringLiteral("B [Wert] [PAGE#]/[TOTALPAGES]"), QStringLiteral("C [Fehlt]") })));
    // Leaving the value untouched marks a name as unknown, which is what makes [Fehlt] an error on
    // the third page.
    report.OnGetValue = [](const QString& name, QVariant& value) {
        if (name == QLatin1String("Wert"))
            value = QStringLiteral("w");
    };
    // A fixed start time makes the text printed for [DATE] predictable.
    const QDateTime started(QDate(2026, 3, 4), QTime(5, 6));
    // The first argument picks the template page, counted from 0. The next two are what [PAGE#]
    // and [TOTALPAGES] print, so template page 0 can appear as 41/300.
    const auto first = report.PreparePage(0, 41, 300, started);
    ASSERT_TRUE(first.has_value()) << report.LastError().toStdString();
    EXPECT_EQ(std::get<report::TextObject>(first->objects[0]).text,
        QStringLiteral("A 41/300 2026-03-04"));
    const auto second = report.PreparePage(1, 42, 300, started);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(std::get<report::TextObject>(second->objects[0]).text, QStringLiteral("B w 42/300"));
    // PreparePage hands its page to the caller and keeps none, so a long document need not pile up
    // in the report.
    EXPECT_TRUE(report.Prepared().pages.empty());

    EXPECT_FALSE(report.PreparePage(2, 43, 300, started).has_value());
    EXPECT_EQ(report.LastError(), QStringLiteral("Undefined symbol: Fehlt"));
    // The template has pages 0 to 2, so index 3 is out of range. It must give an empty result with
    // a message and not read past the end.
    EXPECT_FALSE(report.PreparePage(3, 44, 300, started).has_value());
    EXPECT_FALSE(report.LastError().isEmpty());
    // PrepareReport numbers its own pages as before and keeps those before the error.
    EXPECT_FALSE(report.PrepareReport());
    // The third page fails on [Fehlt], and the two before it remain. The second reads 2/3 because
    // the total counts the template's pages, including the one that failed.
    ASSERT_EQ(report.Prepared().pages.size(), 2u);
    EXPECT_TRUE(std::get<report::TextObject>(report.Prepared().pages[1].objects[0])
                    .text.endsWith(QLatin1String("2/3")));
}

TEST(PdfPageWriter, ReplacesTheFileOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString target = writeFile(dir, QStringLiteral("heft.pdf"), "the old booklet");
    report::Report report;
    report.LoadFromFile(
        writeFile(dir, QStringLiteral("t.lrf"), templateXml({ QStringLiteral("Seite [PAGE#]") })));
    // One prepared page is enough, since the writer can be given the same page several times.
    const auto page = report.PreparePage(0, 1, 1, QDateTime::currentDateTime());
    ASSERT_TRUE(page.has_value());
    {
        // The inner scope destroys the writer without Commit, which is the case under test.
        report::PdfPageWriter writer(target, QStringLiteral("Heft"));
        writer.AddPage(*page);
        writer.AddPage(*page);
        // Given up before Commit: the old file stays, and no temporary file is left over.
    }
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old booklet"));
    EXPECT_EQ(filesIn(dir), QStringList({ QStringLiteral("heft.pdf"), QStringLiteral("t.lrf") }));

    {
        report::PdfPageWriter writer(target, QStringLiteral("Heft"), QStringLiteral("Macher"));
        for (int i = 0; i < 3; ++i)
            writer.AddPage(*page);
        EXPECT_EQ(writer.PageCount(), 3u);
        // Commit puts the new file in place of the old one and closes the writer for good, so a
        // further AddPage has to throw.
        writer.Commit();
        EXPECT_THROW(writer.AddPage(*page), report::ReportError);
    }
    const QString info = pdfInfo(target);
    // The line break in the pattern ends the number, so a count such as 30 does not pass for 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Heft\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Macher\\n"))));

    const QString empty = dir.filePath(QStringLiteral("leer.pdf"));
    report::PdfPageWriter nothing(empty, QStringLiteral("Heft"));
    // A document without pages is refused at Commit, and no file may appear under the target name.
    EXPECT_THROW(nothing.Commit(), report::ReportError);
    EXPECT_FALSE(QFile::exists(empty));
    // A folder that does not exist is reported by the constructor already, before any page has
    // been drawn in vain.
    EXPECT_THROW(report::PdfPageWriter(
                     dir.filePath(QStringLiteral("no/such/folder/x.pdf")), QStringLiteral("Heft")),
        report::ReportError);
}

// A one-page template: a heading, the 81 cells in a 10 mm grid, and `footer` below the grid.
QByteArray gridTemplate(const QString& footer, int cells = 81)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n<page>"
                     "<text x=\"0\" y=\"0\" width=\"150\" height=\"10\">[Ueberschrift]</text>\n";
    // Cells are laid out row by row. For p = 10 that is row 2, column 2, placed at x = 10, y = 30
    // and named p_1_5_0. With cells = 80 only the last one, p_9_9_0, is left out.
    for (int p = 0; p < cells; ++p) {
        const int row = p / 9 + 1;
        const int column = p % 9 + 1;
        xml += QStringLiteral("<text x=\"%1\" y=\"%2\" width=\"10\" height=\"10\">[%3]</text>\n")
                   .arg((column - 1) * 10)
                   .arg(20 + (row - 1) * 10)
                   .arg(ZahlPanelNames()[TDoneAr::index(row, column)])
                   .toUtf8();
    }
    // The grid ends at y = 110, so the footer at 120 does not touch it.
    xml += "<text x=\"0\" y=\"120\" width=\"150\" height=\"10\">" + footer.toUtf8() + "</text>\n";
    return xml + "</page></report>\n";
}

TEST(WriteBooklet, StopsAtATemplateFaultAndLeavesNoFile)
{
    // The first template has all cells but an unknown name in its footer. The second has only
    // known names but lacks one cell, so each case reaches its own error.
    const struct
    {
        const char* name;
        QByteArray xml;
        const char* message;
    } cases[] = {
        { "undefined symbol", gridTemplate(QStringLiteral("[Fussnote]")),
            "Undefined symbol: Fussnote" },
        { "cells missing", gridTemplate(QStringLiteral("[PAGE#]"), 80),
            "the template's first page does not show all 81 cells p_1_1_0 .. p_9_9_0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        report::Report report;
        report.LoadFromFile(writeFile(dir, QStringLiteral("t.lrf"), c.xml));
        BoardList boards;
        // The stream holds the same puzzle twice, one per line, so the booklet has more than one
        // board to place.
        std::istringstream in(kPuzzle + "\n" + kPuzzle + "\n");
        ReadBoards(in, {}, boards);
        Options options;
        options.layout = Layout { 2, 2 };
        options.output = dir.filePath(QStringLiteral("heft.pdf")).toStdString();
        // The exception is caught by hand since its whole message is compared. Without a throw,
        // ADD_FAILURE keeps the test from passing silently.
        try {
            WriteBooklet(report, options, boards, {}, QDateTime::currentDateTime());
            ADD_FAILURE() << "no error";
        } catch (const report::ReportError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Only the template may be left: neither the booklet nor a temporary file survives the
        // error.
        EXPECT_EQ(filesIn(dir), QStringList({ QStringLiteral("t.lrf") }));
    }
}

// A sheet of several puzzles draws the lines and boxes of all its grids before their texts, so
// that the PDF strokes the lines of one pen once a sheet. Drawn place after place instead, as it
// is for a template whose grid has a text before its lines, the sheet looks the same.
TEST(PageComposer, DrawingTheGridsLinesFirstChangesNoPixel)
{
    report::Report report;
    report.LoadFromFile(QStringLiteral(VORLIK_SUDOKU_TEMPLATE));
    Options options;
    options.level = "schwer";
    BoardList boards;
    std::istringstream lines(kPuzzle + "\n" + kPuzzle + "\n");
    ReadBoards(lines, std::string(), boards);
    ASSERT_EQ(boards.boards.size(), 2u);
    PageValues values = PuzzlePage(options, boards.boards[0].captions);
    // The callback refers to values by reference, so values must stay alive and unchanged while
    // the pages below are prepared.
    report.OnGetValue = [&values](const QString& name, QVariant& value) {
        AnswerReportVariable(values, name, value);
    };
    std::vector<report::Page> prepared;
    // Six equal pages fill the 2 by 3 sheet composed below.
    for (int i = 0; i < 6; ++i) {
        const auto page = report.PreparePage(0, 1, 1, QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
        ASSERT_TRUE(page.has_value()) << report.LastError().toStdString();
        prepared.push_back(*page);
    }
    report::Page linesFirst = report.Template().pages.front();

    // The same template with the first cell moved in front of the first line inside the grid.
    report::Page textFirst = linesFirst;
    // A template's text object still holds its variable names in parts. The search therefore runs
    // on the template page, and the positions found are then used for the prepared pages too.
    const auto isCell = [](const report::PageObject& object) {
        const auto* text = std::get_if<report::TextObject>(&object);
        return text && !text->parts.empty() && text->parts[0].text == QLatin1String("p_1_1_0");
    };
    const auto cell = std::find_if(textFirst.objects.begin(), textFirst.objects.end(), isCell);
    ASSERT_NE(cell, textFirst.objects.end());
    const QRectF cellRect = std::get<report::TextObject>(*cell).rect;
    // The search stops at the cell, so a result equal to cell means that no line comes before it.
    // The limit on the height keeps out lines far from the first cell, such as one near the
    // heading.
    const auto line = std::find_if(textFirst.objects.begin(), cell, [&](const auto& object) {
        const auto* l = std::get_if<report::LineObject>(&object);
        return l && std::abs(l->from.y() - cellRect.top()) < 40;
    });
    ASSERT_NE(line, cell) << "the template draws no grid line before its first cell";
    // Positions are kept as indexes because iterators of one vector cannot be used on the other
    // pages' vectors.
    const auto from = std::size_t(cell - textFirst.objects.begin());
    const auto to = std::size_t(line - textFirst.objects.begin());
    const auto moveCell = [&](std::vector<report::PageObject>& objects) {
        // The rotation puts the object at from in front of the one at to and shifts those between
        // by one, keeping their order. With to = 2 and from = 5, the order 0 1 2 3 4 5 becomes 0 1
        // 5 2 3 4.
        std::rotate(objects.begin() + long(to), objects.begin() + long(from),
            objects.begin() + long(from) + 1);
    };
    moveCell(textFirst.objects);
    // Template and prepared pages get the same move, so that their objects still correspond one to
    // one when the composer is given both.
    std::vector<report::Page> preparedTextFirst = prepared;
    for (report::Page& page : preparedTextFirst)
        moveCell(page.objects);

    const auto sheet = [](const report::Page& templatePage, const std::vector<report::Page>& pages,
                           std::vector<std::size_t>* kinds) {
        // The composer gets the template page apart from the filled pages, so each call of sheet
        // works with the object order of its own template.
        const PageComposer composer(templatePage, Paper::A4, Layout { 2, 3 });
        std::vector<Place> places;
        for (std::size_t i = 0; i < pages.size(); ++i)
            places.push_back({ &pages[i], QStringLiteral("Nr. %1").arg(i + 1), "schwer" });
        const report::Page page = composer.Compose(places, 14, false);
        // The variant index tells lines, boxes and texts apart, so the list records the order in
        // which the sheet draws its kinds of objects.
        for (const auto& object : page.objects)
            kinds->push_back(object.index());
        // The size is an A4 sheet at about 150 dots per inch: 210 mm / 25.4 * 150 gives 1240
        // pixels.
        QImage image(1240, 1754, QImage::Format_RGB32);
        // A new QImage has undefined content, and without the fill two equal drawings could differ
        // in untouched pixels.
        image.fill(Qt::white);
        QPainter painter(&image);
        report::PaintPage(painter, page, QRectF(0, 0, image.width(), image.height()));
        return image;
    };
    std::vector<std::size_t> linesFirstKinds, textFirstKinds;
    const QImage a = sheet(linesFirst, prepared, &linesFirstKinds);
    const QImage b = sheet(textFirst, preparedTextFirst, &textFirstKinds);
    // If both sheets had the same drawing order, equal pixels would prove nothing, so the orders
    // must differ first.
    EXPECT_NE(linesFirstKinds, textFirstKinds) << "both sheets were drawn in the same order";
    EXPECT_TRUE(a == b) << "the sheets differ on paper";
}

TEST(ParseLayout, TakesColumnsByRowsUpToThreeByFour)
{
    // Besides the sizes at and just past the limits, the refused texts cover a missing number on
    // either side, trailing characters, a leading sign and the empty text. The letter x may be
    // upper case or the multiplication sign.
    const struct
    {
        const char* text;
        std::optional<Layout> layout;
    } cases[] = {
        { "1x1", Layout { 1, 1 } },
        { "2x3", Layout { 2, 3 } },
        { "3X4", Layout { 3, 4 } },
        { "2\u00d72", Layout { 2, 2 } },
        { "4x1", std::nullopt },
        { "1x5", std::nullopt },
        { "0x2", std::nullopt },
        { "2x", std::nullopt },
        { "x2", std::nullopt },
        { "2x3x", std::nullopt },
        { "+2x3", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing the optionals checks acceptance and size at once, since an empty one equals
        // only another empty one.
        EXPECT_EQ(ParseLayout(c.text), c.layout);
    }
}

} // namespace
} // namespace vorlik::booklet
