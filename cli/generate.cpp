#include "cli/generate.h"

#include "engine/sudoku_engine.h"

#include <cstddef>

namespace vorlik::cli {

void GeneratePuzzles(int level, std::uint32_t seed, std::int64_t count, const PuzzleSink& sink)
{
    TSudokuEngine engine;
    // One stream for all puzzles: a seed fixes the whole sequence.
    engine.Randomize(seed);
    std::string line(81, '.');
    for (std::int64_t n = 0; n < count; ++n) {
        engine.GeneratePuzzle(level);
        for (std::size_t p = 0; p < 81; ++p) {
            const std::uint8_t d = engine.DoneAr.at(p);
            line[p] = d != 0 ? static_cast<char>('0' + d) : '.';
        }
        if (!sink(line, engine.Schwierigkeitsgrad()))
            return;
    }
}

} // namespace vorlik::cli
