// The booklet window's work without the window: the puzzles it draws are the command-line
// tool's, its options are the printer's, its choices survive a restart, and the booklet it
// makes is, byte for byte, the PDF of the command-line pipeline.

#include "cli/cli.h"
#include "print/report/pdfexport.h"
#include "raetselheft/heftjob.h"
#include "tests/support/run_program.h"

#include <QDateTime>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vorlik::heft {
namespace {

// What `vorlik-sudoku-cli generate ARGS` prints, through the tool's own entry.
std::string cliGenerate(const std::vector<std::string>& args)
{
    // The views point into args, which the caller keeps alive until the tool has returned.
    std::vector<std::string_view> views { "generate" };
    views.insert(views.end(), args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // A non-zero exit status fails the test with the tool's error text, but what was printed so
    // far is still returned.
    EXPECT_EQ(cli::Run(views, in, out, err), 0) << err.str();
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    // The newlines are dropped, and a last line without one still counts.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(HeftPuzzles, EachLevelIsTheCommandLineToolsRunWithItsOwnSeed)
{
    Choices choices;
    choices.counts = { 2, 0, 3, 1 };
    // Each level's seed is the chosen seed plus the level's index, modulo 2^32. Index 0 keeps
    // 4294967294, index 2 gets 0 and index 3 gets 1. Index 1 draws nothing here but still uses up
    // its seed, 4294967295, so changing one level's count does not shift the seeds of the others.
    choices.seed = 4294967294u; // the seeds of the later levels wrap round
    const auto lines = PuzzleLines(choices);
    ASSERT_TRUE(lines);
    const std::string expected = cliGenerate({ "--level", "leicht", "--seed", "4294967294",
                                     "--count", "2", "--with-level" })
        + cliGenerate({ "--level", "schwer", "--seed", "0", "--count", "3", "--with-level" })
        + cliGenerate({ "--level", "sehr-schwer", "--seed", "1", "--count", "1", "--with-level" });
    EXPECT_EQ(*lines, expected);
}

TEST(HeftPuzzles, MixedHoldsTheSamePuzzlesInAnOrderTheSeedFixes)
{
    Choices choices;
    choices.counts = { 3, 3, 3, 3 };
    choices.seed = 77;
    const auto ordered = PuzzleLines(choices);
    choices.mixed = true;
    const auto mixed = PuzzleLines(choices);
    ASSERT_TRUE(ordered && mixed);
    // Sorting both lists removes the order, so equality afterwards means that mixing neither lost,
    // repeated nor altered a puzzle line. The comparison before sorting shows that this seed
    // really moves something.
    auto a = linesOf(*ordered);
    auto b = linesOf(*mixed);
    EXPECT_NE(a, b);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(PuzzleLines(choices), mixed);

    // The set drops duplicates. If it has count members and all of them are below count, each
    // index from 0 to count - 1 occurs. Counts 0 and 1 cover the cases where there is nothing to
    // shuffle.
    for (const std::size_t count : { 0u, 1u, 2u, 50u }) {
        const auto order = MixedOrder(count, 5);
        EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), count);
        EXPECT_TRUE(
            std::all_of(order.begin(), order.end(), [&](std::size_t i) { return i < count; }));
        EXPECT_EQ(MixedOrder(count, 5), order);
    }
    // Fifty entries make it practically impossible for two seeds to give the same order by chance.
    EXPECT_NE(MixedOrder(50, 5), MixedOrder(50, 6));
}

TEST(HeftPuzzles, DrawingStopsWhenAskedAndGivesNothing)
{
    Choices choices;
    choices.counts = { 0, 10, 0, 0 };
    std::size_t calls = 0;
    // The callback receives the number drawn so far and returns whether to go on. It agrees at 1
    // and 2 and refuses at 3, so there are exactly three calls although ten puzzles were asked
    // for. The puzzles already drawn are discarded, not returned as a partial result.
    EXPECT_FALSE(PuzzleLines(choices, [&](std::size_t drawn) {
        ++calls;
        return drawn < 3;
    }));
    EXPECT_EQ(calls, 3u);
}

TEST(HeftChoices, TheOptionsAreThePrintersReadingOfItsArguments)
{
    Choices choices;
    choices.layout = { 2, 3 };
    choices.solutionsLayout = { 3, 4 };
    choices.paper = booklet::Paper::A5;
    choices.title = QStringLiteral("Klasse 4b – Woche 3");
    EXPECT_EQ(PrinterArguments(choices),
        (std::vector<std::string> { "--solutions", "--solutions-layout", "3x4", "--layout", "2x3",
            "--paper", "a5", "--title", "Klasse 4b – Woche 3" }));
    // ToOptions yields either the options or an error text. std::get throws if the other one is
    // held, which fails the test.
    const auto options = std::get<booklet::Options>(ToOptions(choices));
    EXPECT_TRUE(options.solutions);
    EXPECT_EQ(options.layout, (booklet::Layout { 2, 3 }));
    EXPECT_EQ(options.solutionsLayout, (booklet::Layout { 3, 4 }));
    EXPECT_EQ(options.paper, booklet::Paper::A5);
    EXPECT_TRUE(options.titleGiven);

    // Without solutions their layout is left out as well, although solutionsLayout still holds
    // 3x4. An empty title drops --title altogether, so the printer sees it as not given rather
    // than as given but empty.
    choices.solutions = false;
    choices.title.clear();
    EXPECT_EQ(PrinterArguments(choices),
        (std::vector<std::string> { "--layout", "2x3", "--paper", "a5" }));
    EXPECT_FALSE(std::get<booklet::Options>(ToOptions(choices)).titleGiven);

    // A tab is a control character, so the title is refused with an error text instead of being
    // passed on.
    choices.title = QStringLiteral("eins\tzwei");
    EXPECT_NE(
        std::get<std::string>(ToOptions(choices)).find("control character"), std::string::npos);
}

TEST(HeftChoices, SurviveARestartAndBadValuesFallBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("raetselheft.conf"));
    Choices chosen;
    chosen.counts = { 0, 0, 6, 6 };
    chosen.mixed = true;
    chosen.layout = { 3, 4 };
    chosen.solutions = false;
    chosen.solutionsLayout = { 1, 2 };
    chosen.title = QStringLiteral("Übungsheft");
    chosen.paper = booklet::Paper::Letter;
    chosen.ownPuzzles = true;
    chosen.ownFile = QStringLiteral("/tmp/eigene.txt");
    {
        // Each QSettings lives in its own block because its destructor writes pending changes to
        // the file; the next one then starts from what was stored.
        QSettings settings(file, QSettings::IniFormat);
        SaveChoices(settings, chosen);
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        Choices loaded = LoadChoices(settings);
        loaded.seed = chosen.seed; // never kept
        EXPECT_EQ(loaded, chosen);
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        // Four kinds of bad value: a negative count, a count that is no number, and a layout and a
        // paper size that are not accepted.
        settings.setValue(QStringLiteral("count/leicht"), -3);
        settings.setValue(QStringLiteral("count/mittel"), QStringLiteral("viele"));
        settings.setValue(QStringLiteral("layout"), QStringLiteral("4x4"));
        settings.setValue(QStringLiteral("paper"), QStringLiteral("a3"));
    }
    QSettings settings(file, QSettings::IniFormat);
    const Choices loaded = LoadChoices(settings);
    const Choices defaults;
    // Each bad entry falls back on its own: the third count keeps its stored 6. Comparing with a
    // default-constructed Choices keeps the test valid when the defaults change.
    EXPECT_EQ(loaded.counts[0], defaults.counts[0]);
    EXPECT_EQ(loaded.counts[1], defaults.counts[1]);
    EXPECT_EQ(loaded.counts[2], 6);
    EXPECT_EQ(loaded.layout, defaults.layout);
    EXPECT_EQ(loaded.paper, defaults.paper);
}

// A folder of its own and the template beside the built programs.
class HeftBooklet : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so every test starts with an empty
    // folder, which is deleted with the fixture.
    QTemporaryDir folder;
    const QString templatePath = QStringLiteral(VORLIK_SUDOKU_TEMPLATE);

    std::string path(const char* name) const
    {
        return folder.filePath(QLatin1String(name)).toStdString();
    }
};

// SOURCE_DATE_EPOCH stays set until both PDFs are written, since a time of making recorded in them
// could otherwise differ and break the byte comparison.
TEST_F(HeftBooklet, IsByteForByteThePdfOfTheCommandLinePipeline)
{
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    Choices choices;
    choices.counts = { 0, 0, 6, 6 };
    choices.layout = { 2, 3 };
    choices.solutionsLayout = { 3, 4 };
    choices.paper = booklet::Paper::A5;
    choices.title = QStringLiteral("Klasse 4b");
    choices.seed = 2024;
    RunState state;
    auto made = MakeBooklet(choices, templatePath, booklet::BookletMoment(), state);
    ASSERT_TRUE(std::holds_alternative<report::ReportPages>(made));
    const auto& pages = std::get<report::ReportPages>(made);
    // Twelve puzzles at 2x3 a page fill two pages, and twelve solutions at 3x4 fit on one.
    EXPECT_EQ(pages.pages.size(), 2u + 1u);
    // Progress counts in thousandths, so a finished run must stand at 1000.
    EXPECT_EQ(state.permille.load(), 1000);
    report::WritePdf(pages, QString::fromStdString(path("window.pdf")));

    // The seeds follow from choices.seed: 2024 + 2 for schwer and 2024 + 3 for sehr-schwer. The
    // order of the two runs matters too, because the window puts the levels in this order when
    // mixed is off.
    const std::string lines
        = test::RunProgram({ VORLIK_SUDOKU_CLI, "generate", "--level", "schwer", "--seed", "2026",
                               "--count", "6", "--with-level" })
              .out
        + test::RunProgram({ VORLIK_SUDOKU_CLI, "generate", "--level", "sehr-schwer", "--seed",
                               "2027", "--count", "6", "--with-level" })
              .out;
    // The printer gets the arguments derived from the same Choices, so both routes work from one
    // set of settings.
    std::vector<std::string> printer { VORLIK_SUDOKU_PRINT };
    for (const std::string& arg : PrinterArguments(choices))
        printer.push_back(arg);
    printer.insert(printer.end(), { "-o", path("pipeline.pdf") });
    const test::Outcome printed = test::RunProgram(printer, {}, lines);
    ::unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::string window = test::slurp(path("window.pdf"));
    // Two empty results would compare equal, so the size is checked first.
    ASSERT_GT(window.size(), 1000u);
    // Comparing inside EXPECT_TRUE keeps the PDF bytes out of the failure message.
    EXPECT_TRUE(window == test::slurp(path("pipeline.pdf")));
}

TEST_F(HeftBooklet, OwnPuzzlesAreCheckedAsThePrinterChecksThem)
{
    const std::string good = cliGenerate({ "--seed", "3", "--count", "2" });
    const auto goodLines = linesOf(good);
    struct Case
    {
        std::string text;
        std::string named; // what the failure names; empty: the booklet is made
    };
    // The broken line comes second in two cases, which shows that lines are counted from 1 and
    // that a good line before it does not hide the problem. An empty grid has many solutions; "11"
    // puts the same digit twice in the first row.
    const std::vector<Case> cases {
        { good, "" },
        { goodLines[0] + "\n12345\n", "line 2: " },
        { goodLines[0] + "\n" + goodLines[1] + "\tnoch schwerer\n", "line 2: unknown level" },
        { std::string(81, '.') + "\n", "line 1: the board has more than one solution" },
        { "11" + std::string(79, '.') + "\n", "line 1: the givens clash" },
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before MakeBooklet reads it. Opening it again replaces the text of the previous case.
        std::ofstream(path("eigene.txt"), std::ios::binary) << c.text;
        Choices choices;
        choices.ownPuzzles = true;
        choices.ownFile = QString::fromStdString(path("eigene.txt"));
        RunState state;
        const auto made = MakeBooklet(choices, templatePath, QDateTime::currentDateTime(), state);
        if (c.named.empty()) {
            ASSERT_TRUE(std::holds_alternative<report::ReportPages>(made)) << c.text;
            EXPECT_EQ(
                std::get<report::ReportPages>(made).pages.size(), 2u); // 2 puzzles, 2 solutions
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Failure>(made)) << c.text;
        const auto& failure = std::get<Failure>(made);
        ASSERT_FALSE(failure.details.empty());
        EXPECT_NE(failure.details[0].find(path("eigene.txt") + ": " + c.named), std::string::npos)
            << failure.details[0];
    }
}

TEST_F(HeftBooklet, ACancelledRunThrowsAndMakesNothing)
{
    Choices choices;
    choices.counts = { 50, 0, 0, 0 };
    RunState state;
    // The flag is set before the run starts, so no second thread is needed to test cancelling.
    // Cancelling arrives as an exception, not as a Failure, so callers must handle the two
    // separately.
    state.cancel = true;
    EXPECT_THROW(
        MakeBooklet(choices, templatePath, QDateTime::currentDateTime(), state), Cancelled);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path().toStdString()));
}

TEST_F(HeftBooklet, AMissingTemplateOrFileIsAFailureInGerman)
{
    Choices choices;
    RunState state;
    // Both runs are meant to fail, so a null QDateTime will do.
    auto made = MakeBooklet(choices, QStringLiteral("/nonexistent/Sudoku.lrf"), QDateTime(), state);
    ASSERT_TRUE(std::holds_alternative<Failure>(made));
    EXPECT_EQ(std::get<Failure>(made).message,
        QStringLiteral("Die Seitenvorlage kann nicht geladen werden."));
    choices.ownPuzzles = true;
    choices.ownFile = QString::fromStdString(path("fehlt.txt"));
    // The template is valid this time, which leaves the absent puzzle file as the cause of the
    // failure.
    made = MakeBooklet(choices, templatePath, QDateTime(), state);
    ASSERT_TRUE(std::holds_alternative<Failure>(made));
    EXPECT_EQ(std::get<Failure>(made).message,
        QStringLiteral("Die Rätseldatei kann nicht gelesen werden."));
}

} // namespace
} // namespace vorlik::heft
