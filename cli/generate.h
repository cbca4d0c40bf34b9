#pragma once
// How `vorlik-sudoku-cli generate` draws its puzzles from a seed: one engine, randomized once
// with the seed, makes every puzzle of the run in turn, so the seed fixes the whole sequence.
// The booklet window draws its puzzles through this same routine. Knows nothing of Qt.

#include <cstdint>
#include <functional>
#include <string>

namespace vorlik::cli {

// Called with each puzzle's line of 81 characters ('1'-'9' a given, '.' an empty cell) and the
// game's name of its level; returns false to stop before the next puzzle.
using PuzzleSink = std::function<bool(const std::string& line, const std::string& level)>;

// Draws `count` puzzles of `level` (0 leicht .. 3 sehr schwer) from `seed`.
void GeneratePuzzles(int level, std::uint32_t seed, std::int64_t count, const PuzzleSink& sink);

} // namespace vorlik::cli
