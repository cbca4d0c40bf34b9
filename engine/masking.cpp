#include "engine/masking.h"

#include "engine/units.h"

#include <algorithm>
#include <bit>

namespace vorlik::detail {

namespace {

using units::kTables;

struct Neighbours
{
    // The three units of a cell: its row, its column and its block.
    std::array<std::array<std::uint8_t, 3>, 81> units {};
    // The 20 other cells that share a unit with a cell, as a set.
    std::array<std::array<std::uint64_t, 2>, 81> peerSet {};
};

constexpr Neighbours makeNeighbours()
{
    Neighbours n;
    for (std::size_t p = 0; p < 81; ++p) {
        n.units[p]
            = { kTables.row[p], static_cast<std::uint8_t>(units::kColumnUnit + kTables.column[p]),
                  static_cast<std::uint8_t>(units::kBlockUnit + kTables.block[p]) };
        for (std::size_t q = 0; q < 81; ++q) {
            if (q != p
                && (kTables.row[q] == kTables.row[p] || kTables.column[q] == kTables.column[p]
                    || kTables.block[q] == kTables.block[p])) {
                n.peerSet[p][q / 64] |= std::uint64_t { 1 } << (q % 64);
            }
        }
    }
    return n;
}

inline constexpr Neighbours kNeighbours = makeNeighbours();

std::uint16_t usedAround(const std::array<std::uint16_t, 27>& used, std::size_t p)
{
    const auto& u = kNeighbours.units[p];
    return static_cast<std::uint16_t>(used[u[0]] | used[u[1]] | used[u[2]]);
}

// Digit-major, so that a loop over the units of one digit indexes by the unit alone.
constexpr std::size_t countAt(std::size_t unit, std::size_t digit)
{
    return 27 * digit + unit;
}

} // namespace

MaskingClosure::MaskingClosure(const TDoneAr& solution)
{
    for (std::size_t p = 0; p < 81; ++p) {
        const std::uint8_t d = solution.at(p);
        m_solution[p] = d;
        m_base.digit[p] = d;
        for (const std::uint8_t u : kNeighbours.units[p]) {
            m_base.used[u] = static_cast<std::uint16_t>(m_base.used[u] | units::digitBit(d));
            m_where[d][u] = static_cast<std::uint8_t>(p);
        }
    }
}

void MaskingClosure::clear(State& state, int position)
{
    const auto p = static_cast<std::size_t>(position);
    const std::uint8_t d = state.digit[p];
    const std::uint16_t bit = units::digitBit(d);
    const std::uint64_t cellBit = std::uint64_t { 1 } << (p % 64);
    const bool high = p >= 64;
    state.digit[p] = 0;
    const auto& own = kNeighbours.units[p];
    for (const std::uint8_t u : own)
        state.used[u] = static_cast<std::uint16_t>(state.used[u] & ~bit);
    const auto mask = static_cast<std::uint16_t>(~usedAround(state.used, p) & kAllCandidates);
    state.mask[p] = mask;
    if (units::isSingle(mask))
        (high ? state.naked.high : state.naked.low) |= cellBit;
    // A count that becomes 1 names a hidden single, one that becomes 2 no longer does.
    const auto raise = [&state](std::size_t i) {
        const std::uint8_t now = ++state.count[i];
        const std::uint64_t flag = std::uint64_t { 1 } << (i % 64);
        if (now == 1)
            state.ones[i / 64] |= flag;
        else if (now == 2)
            state.ones[i / 64] &= ~flag;
    };
    for (unsigned m = mask; m != 0; m &= m - 1) {
        const auto f = static_cast<std::size_t>(std::countr_zero(m));
        raise(countAt(own[0], f));
        raise(countAt(own[1], f));
        raise(countAt(own[2], f));
        (high ? state.cells[f].high : state.cells[f].low) |= cellBit;
    }
    (high ? state.empty.high : state.empty.low) |= cellBit;
    // An empty peer gets the digit back unless another of its units still holds it (a filled
    // peer has no candidates to get back). Each peer is settled on its own, so the order in
    // which they are visited does not matter.
    const auto& peerSet = kNeighbours.peerSet[p];
    const std::uint64_t emptyPeers[2]
        = { state.empty.low & peerSet[0], state.empty.high & peerSet[1] };
    for (std::size_t half = 0; half < 2; ++half) {
        for (std::uint64_t w = emptyPeers[half]; w != 0; w &= w - 1) {
            const std::size_t q = 64 * half + static_cast<std::size_t>(std::countr_zero(w));
            if ((usedAround(state.used, q) & bit) != 0)
                continue;
            // The peer's own digit is among its candidates, so it has two now.
            state.mask[q] = static_cast<std::uint16_t>(state.mask[q] | bit);
            const auto& around = kNeighbours.units[q];
            raise(countAt(around[0], d));
            raise(countAt(around[1], d));
            raise(countAt(around[2], d));
            const std::uint64_t peerBit = std::uint64_t { 1 } << (q % 64);
            (half == 1 ? state.cells[d].high : state.cells[d].low) |= peerBit;
            (half == 1 ? state.naked.high : state.naked.low) &= ~peerBit;
        }
    }
}

void MaskingClosure::remove(int p)
{
    clear(m_base, p);
}

bool MaskingClosure::singleWithout(std::size_t p) const
{
    const std::uint8_t d = m_solution[p];
    const std::uint16_t bit = units::digitBit(d);
    // Naked: every other digit stands in one of the cell's units.
    if ((usedAround(m_base.used, p) | bit) == kAllCandidates)
        return true;
    // Hidden: in one of its units, every other empty cell still sees the digit in a unit that
    // does not hold p.
    const auto& own = kNeighbours.units[p];
    for (const std::uint8_t u : own) {
        bool alone = true;
        for (const std::uint8_t q : kTables.members[u]) {
            if (q == p || m_base.digit[q] != 0)
                continue;
            // A unit shared with p holds the digit only at p. Units of different kinds (row,
            // column, block) are never the same, so each of q's units is held against p's unit
            // of its kind alone.
            const auto& around = kNeighbours.units[q];
            const auto seenIn = [&](std::size_t k) {
                return around[k] != own[k] ? m_base.used[around[k]] : std::uint16_t { 0 };
            };
            const auto seen = static_cast<std::uint16_t>(seenIn(0) | seenIn(1) | seenIn(2));
            if ((seen & bit) == 0) {
                alone = false;
                break;
            }
        }
        if (alone)
            return true;
    }
    return false;
}

bool MaskingClosure::closesWithout(int position) const
{
    const auto target = static_cast<std::size_t>(position);

    // Quick accept: the removed cell is at once a naked or a hidden single of what remains, so
    // the singles put it back in their first pass and then hold the committed puzzle, whose
    // closure is the whole grid. Asked on the committed puzzle, before any copy.
    if (singleWithout(target))
        return true;

    State s = m_base;
    clear(s, position);

    // The work list: cells known to be singles, each once. The search ends when it names the
    // removed cell (the closure then reaches the whole grid) or when it runs dry.
    std::array<std::uint8_t, 81> queue {};
    std::array<bool, 81> queued {};
    std::size_t head = 0;
    std::size_t tail = 0;
    bool reached = false;
    const auto push = [&](std::size_t q) {
        if (queued[q])
            return;
        queued[q] = true;
        queue[tail++] = static_cast<std::uint8_t>(q);
        reached = reached || q == target;
    };

    for (std::uint64_t w = s.naked.low; w != 0; w &= w - 1)
        push(static_cast<std::size_t>(std::countr_zero(w)));
    for (std::uint64_t w = s.naked.high; w != 0; w &= w - 1)
        push(64 + static_cast<std::size_t>(std::countr_zero(w)));
    // A digit that only one empty cell of a unit may take is a hidden single there; that cell
    // is the digit's cell in the solution grid.
    for (std::size_t word = 0; word < s.ones.size(); ++word) {
        for (std::uint64_t w = s.ones[word]; w != 0; w &= w - 1) {
            const std::size_t i = 64 * word + static_cast<std::size_t>(std::countr_zero(w));
            push(m_where[i / 27][i % 27]);
        }
    }

    while (!reached && head < tail) {
        const std::size_t p = queue[head++];
        const std::uint8_t d = m_solution[p];
        const std::uint16_t bit = units::digitBit(d);
        const std::uint16_t mask = s.mask[p];
        s.mask[p] = 0;
        // Only masks, candidate sets and counts follow the placements here; digits and unit
        // digits are not needed. The counts of d in p's own units are left as they are: every
        // cell there loses d below, and a count that passes 1 on its way names p itself, found
        // already.
        const auto& own = kNeighbours.units[p];
        const std::uint64_t cellBit = ~(std::uint64_t { 1 } << (p % 64));
        (p >= 64 ? s.cells[d].high : s.cells[d].low) &= cellBit;
        // The cell's other candidates leave its units; a digit left to one cell there is a
        // hidden single.
        for (unsigned m = mask & ~unsigned { bit }; m != 0; m &= m - 1) {
            const auto f = static_cast<std::size_t>(std::countr_zero(m));
            (p >= 64 ? s.cells[f].high : s.cells[f].low) &= cellBit;
            const auto lose = [&](std::uint8_t u) {
                if (--s.count[countAt(u, f)] == 1)
                    push(m_where[f][u]);
            };
            lose(own[0]);
            lose(own[1]);
            lose(own[2]);
        }
        // The digit leaves the candidates of the peers that still had it.
        const auto& peerSet = kNeighbours.peerSet[p];
        const std::uint64_t losing[2]
            = { s.cells[d].low & peerSet[0], s.cells[d].high & peerSet[1] };
        s.cells[d].low &= ~losing[0];
        s.cells[d].high &= ~losing[1];
        for (std::size_t half = 0; half < 2; ++half) {
            for (std::uint64_t w = losing[half]; w != 0; w &= w - 1) {
                const std::size_t q = 64 * half + static_cast<std::size_t>(std::countr_zero(w));
                s.mask[q] = static_cast<std::uint16_t>(s.mask[q] & ~bit);
                if (units::isSingle(s.mask[q]))
                    push(q);
                // Not in the units q shares with p, whose counts of d are no longer followed.
                // Written out for the row, the column and the block.
                const auto& around = kNeighbours.units[q];
                const auto lose = [&](std::uint8_t u, std::uint8_t shared) {
                    if (u != shared && --s.count[countAt(u, d)] == 1)
                        push(m_where[d][u]);
                };
                lose(around[0], own[0]);
                lose(around[1], own[1]);
                lose(around[2], own[2]);
            }
        }
    }
    return reached;
}

} // namespace vorlik::detail
