#pragma once
// The work behind the booklet window (vorlik-raetselheft), without any widget: what the teacher
// chose, the puzzles drawn for it, and the booklet's sheets. The puzzles come from the
// command-line tool's generator (cli/generate.h) and go through the booklet printer's reading,
// check and sheet building (booklet/), so the window's booklet is the one that
//
//   vorlik-sudoku-cli generate --level L --seed S+L --count N_L --with-level   (for each level)
//     | vorlik-sudoku-print [--solutions ...] --layout ... --paper ... --title ... -o FILE
//
// makes: level L (0 leicht .. 3 sehr schwer) draws its N_L puzzles from the seed S + L (modulo
// 2^32), so two levels never share a sequence. Mixed, the same puzzles are shuffled by a
// stream of std::mt19937 seeded with S.
// Runs on a worker thread: it touches no widget.

#include "booklet/booklet.h"

#include <QSettings>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vorlik::heft {

inline constexpr int kLevels = 4;

struct Choices
{
    std::array<int, kLevels> counts { 4, 8, 0, 0 }; // leicht, mittel, schwer, sehr schwer
    bool mixed = false; // false: in the order of the levels
    booklet::Layout layout { 2, 3 };
    bool solutions = true;
    booklet::Layout solutionsLayout { 3, 4 };
    QString title = QStringLiteral("Sudoku-Rätselheft");
    booklet::Paper paper = booklet::Paper::A4;
    std::uint32_t seed = 1;
    bool ownPuzzles = false; // true: the boards of ownFile instead of drawn ones
    QString ownFile;

    int Total() const { return counts[0] + counts[1] + counts[2] + counts[3]; }
    bool operator==(const Choices&) const = default;
};

// The choices kept between runs, in `settings`; the seed is drawn anew for each run of the
// window and never kept. Values out of range fall back to the defaults.
Choices LoadChoices(QSettings& settings);
void SaveChoices(QSettings& settings, const Choices& choices);

// The arguments vorlik-sudoku-print takes for these choices, without -o and inputs.
std::vector<std::string> PrinterArguments(const Choices& choices);
// The printer's options for these choices, read from those arguments by the printer's own
// parser (writing to "-"), or the line that tells what is wrong with them.
std::variant<booklet::Options, std::string> ToOptions(const Choices& choices);

// The seed of level `level`'s puzzles.
std::uint32_t LevelSeed(std::uint32_t seed, int level);

// The order of `count` puzzles when mixed: a permutation drawn from `seed` (Fisher-Yates on
// std::mt19937, whose output the C++ standard fixes, so every build mixes alike).
std::vector<std::size_t> MixedOrder(std::size_t count, std::uint32_t seed);

// The puzzle lines of the choices, "<81 characters>\t<level>\n" each, as the command-line tool
// writes them with --with-level, in the booklet's order. `drawn` is called after each puzzle
// with the number drawn so far; it returns false to stop, and then nothing is returned.
std::optional<std::string> PuzzleLines(
    const Choices& choices, const std::function<bool(std::size_t drawn)>& drawn = {});

// A run stopped by the teacher.
struct Cancelled
{ };

// What a failed run tells the teacher: a German sentence and the printer's lines about the
// boards ("puzzles.txt: line 3: ...").
struct Failure
{
    QString message;
    std::vector<std::string> details;
};

// How far a run is; read by the window while the worker writes it.
struct RunState
{
    std::atomic<bool> cancel { false };
    std::atomic<int> permille { 0 };
};

// Makes the booklet's sheets: draws the puzzles (or reads the own file), checks every board as
// the printer does and builds the sheets from the template at `templatePath`. Throws Cancelled
// once state.cancel is set. The title of the pages is the booklet's title.
std::variant<report::ReportPages, Failure> MakeBooklet(
    const Choices& choices, const QString& templatePath, const QDateTime& started, RunState& state);

} // namespace vorlik::heft
