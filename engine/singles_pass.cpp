#include "engine/singles_pass.h"

namespace vorlik::detail {

using units::kBlockUnit;
using units::kColumnUnit;
using units::kTables;

GridIndex indexGrid(const Cells& grid)
{
    GridIndex index;
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = grid[p];
        if (d == 0) {
            index.empties[static_cast<std::size_t>(index.emptyCount++)]
                = static_cast<std::uint8_t>(p);
            continue;
        }
        const std::uint16_t bit = units::digitBit(d);
        std::uint16_t& row = index.used[kTables.row[p]];
        std::uint16_t& column = index.used[kColumnUnit + kTables.column[p]];
        std::uint16_t& block = index.used[kBlockUnit + kTables.block[p]];
        if ((row | column | block) & bit)
            index.clash = true;
        row |= bit;
        column |= bit;
        block |= bit;
    }
    return index;
}

namespace {

// Digits that at least two of the unit's empty cells still allow. For a cell with mask W
// in that unit, the candidates no other empty cell of the unit has are W & ~twice.
std::uint16_t candidatesTwice(const Masks& open, int unit)
{
    std::uint16_t once = 0;
    std::uint16_t twice = 0;
    for (const std::uint8_t p : kTables.members[static_cast<std::size_t>(unit)]) {
        const std::uint16_t m = open[p];
        twice = static_cast<std::uint16_t>(twice | (once & m));
        once = static_cast<std::uint16_t>(once | m);
    }
    return twice;
}

} // namespace

int singlesPass(const GridIndex& index, Masks& work, Cells& found)
{
    // open[p] is the mask of an empty cell and 0 for a filled one, so the unit unions below
    // leave out filled cells whatever work still holds for them.
    Masks open {};
    UnitMasks once {};
    UnitMasks twice {};
    const int n = index.emptyCount;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t p = index.empties[static_cast<std::size_t>(k)];
        const int units[3]
            = { kTables.row[p], kColumnUnit + kTables.column[p], kBlockUnit + kTables.block[p] };
        const auto used = index.used[static_cast<std::size_t>(units[0])]
            | index.used[static_cast<std::size_t>(units[1])]
            | index.used[static_cast<std::size_t>(units[2])];
        const auto mask = static_cast<std::uint16_t>(~used & kAllCandidates);
        work[p] = mask;
        open[p] = mask;
        for (const int u : units) {
            const auto U = static_cast<std::size_t>(u);
            twice[U] = static_cast<std::uint16_t>(twice[U] | (once[U] & mask));
            once[U] = static_cast<std::uint16_t>(once[U] | mask);
        }
    }

    int count = 0;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t p = index.empties[static_cast<std::size_t>(k)];
        const std::uint16_t W = work[p];
        if (units::isSingle(W)) {
            found[p] = units::digitOf(W);
            ++count;
            continue;
        }
        const int block = kBlockUnit + kTables.block[p];
        const int column = kColumnUnit + kTables.column[p];
        const int row = kTables.row[p];
        std::uint16_t T = 0;
        for (const int u : { block, column, row }) {
            const auto unique = static_cast<std::uint16_t>(W & ~twice[static_cast<std::size_t>(u)]);
            if (units::isSingle(unique)) {
                T = unique;
                break;
            }
        }
        if (T == 0)
            continue;
        // The narrowed mask counts from now on in the unions of the cells after this one.
        work[p] = T;
        open[p] = T;
        for (const int u : { block, column, row })
            twice[static_cast<std::size_t>(u)] = candidatesTwice(open, u);
        found[p] = units::digitOf(T);
        ++count;
    }
    return count;
}

} // namespace vorlik::detail
