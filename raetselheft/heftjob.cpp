/*
 * Turns the choices for a puzzle booklet into laid-out pages in memory. The choices are kept in
 * QSettings and pass as command-line arguments through booklet::ParseArguments, so they meet the
 * same rules as typed ones. MakeBooklet checks options, template and title before the slow work,
 * takes the boards from a file or from PuzzleLines, checks them and builds the sheets. It shares a
 * RunState with its caller: permille reports progress, cancel asks for a stop. Problems come back
 * as a Failure, whereas cancelling leaves as a thrown Cancelled that the caller has to catch.
 */
#include "raetselheft/heftjob.h"

#include "cli/generate.h"
#include "cli/reason.h"
#include "engine/sudoku_engine.h"
#include "print/report/report.h"
#include "print/report/reporterror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>

namespace vorlik::heft {

namespace {

const char* const kCountKeys[kLevels]
    = { "count/leicht", "count/mittel", "count/schwer", "count/sehr-schwer" };

std::string layoutText(const booklet::Layout& layout)
{
    return std::to_string(layout.columns) + "x" + std::to_string(layout.rows);
}

// Empty when ParseLayout rejects the stored text; LoadChoices then keeps its default.
std::optional<booklet::Layout> layoutSetting(QSettings& settings, const char* key)
{
    return booklet::ParseLayout(settings.value(QLatin1String(key)).toString().toStdString());
}

const char* paperName(booklet::Paper paper)
{
    switch (paper) {
    case booklet::Paper::A5:
        return "a5";
    case booklet::Paper::Letter:
        return "letter";
    case booklet::Paper::A4:
        // A4 shares the return below the switch, which also answers for a value outside the enum.
        break;
    }
    return "a4";
}

void setPermille(RunState& state, int value)
{
    // Relaxed order is enough because the number stands alone: no other data is published through
    // it.
    state.permille.store(std::clamp(value, 0, 1000), std::memory_order_relaxed);
}

void throwIfCancelled(const RunState& state)
{
    if (state.cancel.load(std::memory_order_relaxed))
        throw Cancelled {};
}

} // namespace

Choices LoadChoices(QSettings& settings)
{
    Choices choices;
    for (int level = 0; level < kLevels; ++level) {
        bool ok = false;
        const int count = settings.value(QLatin1String(kCountKeys[level])).toInt(&ok);
        // A missing or non-numeric entry clears ok, and a count out of range is passed over, so
        // one bad setting costs its own value and leaves the others alone.
        if (ok && count >= 0 && count <= static_cast<int>(booklet::kMaxBoards))
            choices.counts[static_cast<std::size_t>(level)] = count;
    }
    choices.mixed = settings.value(QStringLiteral("mixed"), choices.mixed).toBool();
    choices.layout = layoutSetting(settings, "layout").value_or(choices.layout);
    choices.solutions = settings.value(QStringLiteral("solutions"), choices.solutions).toBool();
    choices.solutionsLayout
        = layoutSetting(settings, "solutionsLayout").value_or(choices.solutionsLayout);
    // Tests for the key, not for an empty text: a title the user cleared and saved must stay empty
    // instead of turning back into the default.
    if (settings.contains(QStringLiteral("title")))
        choices.title = settings.value(QStringLiteral("title")).toString();
    choices.paper
        = booklet::ParsePaper(settings.value(QStringLiteral("paper")).toString().toStdString())
              .value_or(choices.paper);
    choices.ownPuzzles = settings.value(QStringLiteral("ownPuzzles"), false).toBool();
    choices.ownFile = settings.value(QStringLiteral("ownFile")).toString();
    return choices;
}

void SaveChoices(QSettings& settings, const Choices& choices)
{
    for (int level = 0; level < kLevels; ++level)
        settings.setValue(
            QLatin1String(kCountKeys[level]), choices.counts[static_cast<std::size_t>(level)]);
    settings.setValue(QStringLiteral("mixed"), choices.mixed);
    settings.setValue(QStringLiteral("layout"), QString::fromStdString(layoutText(choices.layout)));
    settings.setValue(QStringLiteral("solutions"), choices.solutions);
    settings.setValue(QStringLiteral("solutionsLayout"),
        QString::fromStdString(layoutText(choices.solutionsLayout)));
    settings.setValue(QStringLiteral("title"), choices.title);
    settings.setValue(QStringLiteral("paper"), QLatin1String(paperName(choices.paper)));
    settings.setValue(QStringLiteral("ownPuzzles"), choices.ownPuzzles);
    settings.setValue(QStringLiteral("ownFile"), choices.ownFile);
}

std::vector<std::string> PrinterArguments(const Choices& choices)
{
    std::vector<std::string> args;
    // The solutions layout is passed on only when solutions are wanted, so its value has no effect
    // on the options otherwise.
    if (choices.solutions)
        args.insert(args.end(),
            { "--solutions", "--solutions-layout", layoutText(choices.solutionsLayout) });
    args.insert(args.end(),
        { "--layout", layoutText(choices.layout), "--paper", paperName(choices.paper) });
    if (!choices.title.isEmpty())
        args.insert(args.end(), { "--title", choices.title.toStdString() });
    return args;
}

std::variant<booklet::Options, std::string> ToOptions(const Choices& choices)
{
    std::vector<std::string> args = PrinterArguments(choices);
    args.insert(args.end(), { "-o", "-" });
    // The views point into the strings of args, so args must not change or go away before the
    // parser has returned.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return booklet::ParseArguments(views);
}

std::uint32_t LevelSeed(std::uint32_t seed, int level)
{
    // Each level draws from its own seed. The sum is unsigned and wraps: seed 4294967295 with
    // level 1 gives 0.
    return seed + static_cast<std::uint32_t>(level);
}

// A Fisher-Yates shuffle written out by hand, because std::shuffle may give a different order with
// another standard library, while std::mt19937 yields the same numbers everywhere. The same count
// and seed thus give the same booklet order.
std::vector<std::size_t> MixedOrder(std::size_t count, std::uint32_t seed)
{
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::mt19937 random(seed);
    for (std::size_t i = count; i > 1; --i) {
        // The multiply-shift reduction: the same number on every platform.
        const auto j = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(random()) * static_cast<std::uint64_t>(i)) >> 32);
        std::swap(order[i - 1], order[j]);
    }
    return order;
}

// Returns one line per puzzle, or nothing when the callback asks to stop; lines drawn up to then
// are discarded. The callback gets the running count over all levels, not the count within one
// level.
std::optional<std::string> PuzzleLines(
    const Choices& choices, const std::function<bool(std::size_t drawn)>& drawn)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(choices.Total()));
    bool stopped = false;
    for (int level = 0; level < kLevels && !stopped; ++level) {
        const int count = choices.counts[static_cast<std::size_t>(level)];
        if (count <= 0)
            continue;
        cli::GeneratePuzzles(level, LevelSeed(choices.seed, level), count,
            [&](const std::string& line, const std::string& name) {
                lines.push_back(line + '\t' + name + '\n');
                if (drawn && !drawn(lines.size())) {
                    // Returning false speaks to the current GeneratePuzzles call; the flag is what
                    // ends the loop over the levels and marks the result as incomplete.
                    stopped = true;
                    return false;
                }
                return true;
            });
    }
    if (stopped)
        return std::nullopt;
    std::string text;
    // Only a size hint: a wrong estimate costs a reallocation, not a wrong text.
    text.reserve(lines.size() * 92);
    if (choices.mixed) {
        // Shuffles across all levels. Without mixing, the puzzles stay grouped by level in
        // ascending order.
        for (const std::size_t index : MixedOrder(lines.size(), choices.seed))
            text += lines[index];
    } else {
        for (const std::string& line : lines)
            text += line;
    }
    return text;
}

// Progress runs from 0 to 600 while puzzles are drawn, stands at 650 once the boards are checked,
// and reaches 1000 when the sheets are built. The steps go from cheap to slow, so that wrong
// settings are reported before any puzzle is generated.
std::variant<report::ReportPages, Failure> MakeBooklet(
    const Choices& choices, const QString& templatePath, const QDateTime& started, RunState& state)
{
    setPermille(state, 0);
    const auto parsed = ToOptions(choices);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        return Failure { QStringLiteral("Die Einstellungen sind ungültig."), { *problem } };
    const auto& options = std::get<booklet::Options>(parsed);

    report::Report report;
    try {
        report.LoadFromFile(templatePath);
    } catch (const report::ReportError& e) {
        return Failure { QStringLiteral("Die Seitenvorlage kann nicht geladen werden."),
            { e.what() } };
    }
    if (report.Template().pages.empty())
        return Failure { QStringLiteral("Die Seitenvorlage hat keine Seite."), {} };

    try {
        // This composer serves only to try out the template and the title here; the sheets come
        // from the SheetBuilder further down.
        const booklet::PageComposer composer(
            report.Template().pages.front(), options.paper, options.layout);
        // A title too long even in the smallest size: the printer refuses it as well.
        if (options.titleGiven && !composer.TitleSize(choices.title))
            return Failure { QStringLiteral("Der Titel ist zu lang für die Kopfzeile."), {} };
    } catch (const std::exception& e) {
        return Failure { QStringLiteral("Die Seitenvorlage kann nicht verwendet werden."),
            { e.what() } };
    }

    // The boards, read exactly as the printer reads its input.
    booklet::BoardList boards;
    if (choices.ownPuzzles) {
        const std::string path = QFile::encodeName(choices.ownFile).toStdString();
        std::ifstream file(path, std::ios::binary);
        if (choices.ownFile.isEmpty() || !file) {
            return Failure { QStringLiteral("Die Rätseldatei kann nicht gelesen werden."),
                { path + ": "
                    + (choices.ownFile.isEmpty() ? "no file chosen" : cli::EnglishReason(errno)) } };
        }
        booklet::ReadBoards(file, path, boards);
        // Reaching the end of the file does not set bad(), so this catches a real read error,
        // which would otherwise pass for a shorter file.
        if (file.bad()) {
            return Failure { QStringLiteral("Die Rätseldatei kann nicht gelesen werden."),
                { path + ": cannot read" } };
        }
    } else {
        const auto total = static_cast<std::size_t>(std::max(choices.Total(), 1));
        const auto lines = PuzzleLines(choices, [&](std::size_t drawn) {
            // Multiplied before dividing, as integers: 30 of 120 puzzles give 150. The divisor is
            // at least 1 because of the max above.
            setPermille(state, static_cast<int>(600 * drawn / total));
            return !state.cancel.load(std::memory_order_relaxed);
        });
        if (!lines)
            throw Cancelled {};
        std::istringstream in(*lines);
        booklet::ReadBoards(in, {}, boards);
    }
    // The drawing callback notices a cancel by itself; reading a puzzle file has no such callback,
    // so it is looked at here.
    throwIfCancelled(state);
    if (!boards.Ok()) {
        Failure failure { QStringLiteral("Die Rätseldatei enthält fehlerhafte Zeilen; es wurde "
                                         "nichts gedruckt."),
            boards.problems };
        // The list may hold fewer entries than were counted. With 25 counted and 20 listed, the
        // added line says 5 more; the test also keeps the unsigned difference from wrapping.
        if (boards.problemCount > boards.problems.size())
            failure.details.push_back(std::to_string(boards.problemCount - boards.problems.size())
                + " more problems not shown");
        return failure;
    }
    if (boards.boards.empty())
        return Failure { QStringLiteral("Das Heft enthält kein Rätsel."), {} };

    // Runs before any sheet is built, since one failing board refuses the whole booklet. The
    // solutions it returns are what the builder prints from.
    const booklet::BoardCheck check = booklet::CheckBoards(options, boards);
    if (check.problemCount > 0) {
        Failure failure { QStringLiteral(
                              "Nicht jedes Rätsel ist lösbar; es wurde nichts gedruckt."),
            check.problems };
        if (check.problemCount > check.problems.size())
            failure.details.push_back(std::to_string(check.problemCount - check.problems.size())
                + " more problems not shown");
        return failure;
    }
    throwIfCancelled(state);
    setPermille(state, 650);

    report::ReportPages pages;
    try {
        booklet::SheetBuilder builder(report, options);
        pages.title = report.Title();
        pages.creator = booklet::SheetBuilder::Creator();
        pages.pages.reserve(builder.SheetCount(boards.boards.size(), check.solutions.size()));
        builder.Build(
            boards, check.solutions, started,
            [&pages](const report::Page& sheet) { pages.pages.push_back(sheet); },
            [&state](std::size_t done, std::size_t total) {
                // Throwing from the callback is how a cancel gets out of Build. The sheets
                // collected so far are local to this function and go with it.
                throwIfCancelled(state);
                // Maps the sheets onto the last 350 steps: 3 of 7 done gives 650 + 150 = 800.
                setPermille(
                    state, 650 + static_cast<int>(350 * done / std::max<std::size_t>(total, 1)));
            });
    } catch (const report::ReportError& e) {
        return Failure { QStringLiteral("Das Heft kann nicht gesetzt werden."), { e.what() } };
    }
    setPermille(state, 1000);
    return pages;
}

} // namespace vorlik::heft
