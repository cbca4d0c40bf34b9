#pragma once
// Flat position tables for the fast paths of the engine. A position p = 9 * (I - 1) + (J - 1)
// addresses a cell row-major (0..80); the 27 units are numbered rows 0..8, columns 9..17 and
// blocks 18..26. Rows, columns and blocks are 0-based here, unlike the 1-based I, J, b, c of
// the grid header; these tables stay inside the engine.

#include <array>
#include <bit>
#include <cstdint>

namespace vorlik::units {

constexpr int kRowUnit = 0;
constexpr int kColumnUnit = 9;
constexpr int kBlockUnit = 18;

struct Tables
{
    std::array<std::uint8_t, 81> row {};
    std::array<std::uint8_t, 81> column {};
    std::array<std::uint8_t, 81> block {};
    // members[u] lists the nine positions of unit u: a row left to right, a column top to
    // bottom, a block rows outer and columns inner.
    std::array<std::array<std::uint8_t, 9>, 27> members {};
};

constexpr Tables makeTables()
{
    Tables t;
    for (int p = 0; p < 81; ++p) {
        const int r = p / 9;
        const int c = p % 9;
        t.row[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(r);
        t.column[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(c);
        t.block[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(3 * (r / 3) + c / 3);
    }
    for (int u = 0; u < 9; ++u) {
        for (int k = 0; k < 9; ++k) {
            const auto U = static_cast<std::size_t>(u);
            const auto K = static_cast<std::size_t>(k);
            t.members[kRowUnit + U][K] = static_cast<std::uint8_t>(9 * u + k);
            t.members[kColumnUnit + U][K] = static_cast<std::uint8_t>(9 * k + u);
            const int top = 27 * (u / 3) + 3 * (u % 3);
            t.members[kBlockUnit + U][K] = static_cast<std::uint8_t>(top + 9 * (k / 3) + k % 3);
        }
    }
    return t;
}

inline constexpr Tables kTables = makeTables();

constexpr std::uint16_t digitBit(int d)
{
    return static_cast<std::uint16_t>(1u << d);
}

// The digit of a single-bit mask (its base-2 logarithm).
constexpr std::uint8_t digitOf(std::uint16_t single)
{
    return static_cast<std::uint8_t>(std::countr_zero(single));
}

// Written out rather than std::has_single_bit: without -mpopcnt that becomes a call into
// libgcc's __popcountdi2, which the generator's inner loops cannot afford.
constexpr bool isSingle(std::uint16_t mask)
{
    return mask != 0 && (mask & (mask - 1)) == 0;
}

} // namespace vorlik::units
