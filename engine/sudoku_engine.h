#pragma once
// The puzzle engine: the solver rules, the two solvers, the generator and the rules of the
// solve command and of the check. It knows nothing of widgets; the main window inherits it,
// so DoneAr, ShortSolve and the rest are the window's own members, and the command-line tool
// uses it directly.

#include "engine/grid.h"
#include "engine/twister.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace vorlik {

// A uniformly distributed integer in [a, b). r is drawn until r < 2^32 - (2^32 mod n) with
// n = b - a, which removes the modulo bias; every puzzle is reproducible from its seed.
// When b <= a there is nothing to choose from: the result is a and nothing is drawn.
int RandomRange(std::mt19937& random, int a, int b);

// The same rule on any source of 32-bit words; RandomRange(std::mt19937&) and the engine's own
// RandomRange (on its Twister, the same word sequence) are this, and the tests feed it chosen
// words.
template <typename Source> int RandomRangeFrom(Source& source, int a, int b)
{
    const std::int64_t n = std::int64_t { b } - a;
    if (n <= 0)
        return a;
    constexpr std::uint64_t kWords = std::uint64_t { 1 } << 32;
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = kWords - kWords % un;
    std::uint64_t r = 0;
    do {
        r = static_cast<std::uint64_t>(source()) & 0xFFFFFFFFu;
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % un));
}

// The names of the four difficulty levels, by the index the difficulty box lists them at.
inline constexpr std::array<const char*, 4> kLevelNames { "leicht", "mittel", "schwer",
    "sehr schwer" };

// The texts of a cell's value display as the solve command and the check read them:
// 0 = "" (empty or open), '1'..'9' = a digit, 'X' = left undetermined by the solve command.
using TCaptionAr = Grid9<char>;

// The digit a caption stands for: '1'..'9' that digit; empty, "X" and anything else 0.
constexpr std::uint8_t DigitOfCaption(char caption)
{
    return (caption >= '1' && caption <= '9') ? static_cast<std::uint8_t>(caption - '0') : 0;
}
// The digits of a whole board of captions, cell by cell by DigitOfCaption.
TDoneAr DigitsOfCaptions(const TCaptionAr& captions);

// What the solve command leaves on the board: captions written, the cells it coloured red and
// whether every pass was free of clashes ("Fertig.") or not ("Es existiert keine gültige Lösung.").
struct SolveResult
{
    TCaptionAr captions {};
    Grid9<bool> red {};
    bool consistent = true;
};

// The result of the check on one unit of nine cells: the number of pairs of equal digits and
// which of the nine cells take part in a pair.
struct UnitClashes
{
    int pairs = 0;
    std::array<bool, 9> marked {};
};

// The result of the whole check, in the names the window gives the check's state.
struct CheckResult
{
    // The cells the check colours red: each took part in a pair of equal digits.
    Grid9<bool> Markiert {};
    // The number of such pairs over all 27 units.
    int AnzahlFehler = 0;
    // Some cell was empty (or "X").
    bool NichtKomplett = false;
};

class TSudokuEngine
{
public:
    TSudokuEngine();
    virtual ~TSudokuEngine() = default;
    TSudokuEngine(const TSudokuEngine&) = default;
    TSudokuEngine& operator=(const TSudokuEngine&) = default;

    // --- Grid model --------------------------------------------------------------------
    TDoneAr DoneAr {};
    TWorkAr WorkAr {};
    TSaveAr SaveAr {};

    // --- Randomness --------------------------------------------------------------------
    // Seeds the one generator of this run.
    void Randomize(std::uint32_t seed);
    int RandomRange(int a, int b);

    // --- Solver rules ------------------------------------------------------------------
    // The digits that occur nowhere in row I, column J or the block of (I, J); the cell itself
    // counts, so a filled cell never lists its own digit.
    std::uint16_t CheckPossible(int I, int J, const TDoneAr& XAr) const;
    // The mask names exactly one digit 1..9.
    static bool TestPot(std::uint16_t X);
    // The digit of (I, J) stands nowhere else in its block, column or row; an empty cell is
    // always consistent.
    bool CheckConsistent(int I, int J, const TDoneAr& XAr) const;
    // The hidden single: for block, column, row in turn, the candidates of WorkAr[I][J] that no
    // other empty cell of the unit has in WorkAr; the first unit that leaves exactly one narrows
    // WorkAr[I][J] to it.
    bool ExcludeHeuristic(int I, int J, const TDoneAr& XAr);
    // Naked and hidden singles alone complete CAr without a clash. Leaves in WorkAr the masks
    // of the last pass, a hidden single's cell narrowed to its digit.
    bool ShortSolve(TDoneAr CAr);
    // Depth-first completion, cells row-major, digits ascending. Every placement goes into
    // DoneAr at once and is never taken back; at most 54 placements on a path and 250001 in
    // all. False only when that step limit stopped the search.
    bool BTSolve(TDoneAr& XXAr);

    // --- Generator ---------------------------------------------------------------------
    // Reads the level from the difficulty box's selected index (-1 = none selected), stores
    // its name in Schwierigkeitsgrad and returns the number of masking steps.
    std::uint8_t GetSchwierigkeitsgrad(int selectedIndex);
    const std::string& Schwierigkeitsgrad() const { return F_Schwierigkeitsgrad; }
    // The permutation numbered ACount (0..N!-1) of AString. A negative ACount is taken as its
    // distance from zero, so every number names some permutation.
    static std::string NthPerm(std::string AString, std::int32_t ACount);
    // Draws Block, then Tmp for stacks 1, 2 and 3, and writes the three start blocks.
    void Perm3x();
    // The writing half of Perm3x with the drawn numbers given: band order NthPerm("147",
    // Block), block of stack I filled column by column with NthPerm("123456789", Tmp[I - 1]).
    static void Perm3xFill(
        TDoneAr& XAr, std::int32_t Block, const std::array<std::int32_t, 3>& Tmp);
    std::uint8_t CreateMask(std::uint8_t X, TDoneAr C2Ar);
    // Empties DoneAr, WorkAr and SaveAr. (The window's LeereFelder also empties the board's
    // captions and its status label, before it asks for a puzzle.)
    void LeereFelder();
    // The engine part of a new game: repeat LeereFelder and Perm3x until BTSolve(DoneAr)
    // completes the grid, read the level, mask the grid. Afterwards DoneAr = SaveAr = puzzle.
    // Returns what CreateMask returned: the number of givens.
    std::uint8_t GeneratePuzzle(int selectedIndex);
    // How many random starts the last GeneratePuzzle drew before BTSolve completed one.
    std::int32_t GenerateStarts() const { return m_generateStarts; }

    // --- Solve command -----------------------------------------------------------------
    // Runs the solve passes on the board's captions; leaves DoneAr and WorkAr as the last
    // pass left them.
    SolveResult Aufloesen(const TCaptionAr& board);

    // --- Check -------------------------------------------------------------------------
    // The product rule: a unit whose digits multiply to 9! is not searched for pairs.
    static bool UnitNeedsSearch(const std::array<std::int32_t, 9>& PruefZahlen);
    // Counts every unordered pair of equal non-zero digits and marks both cells of each.
    static UnitClashes FindClashes(const std::array<std::int32_t, 9>& ArrZahl);
    // The check on a whole board: blocks 1..9 (cells 1..9 each), rows 1..9, columns 1..9.
    static CheckResult CheckBoard(const TDoneAr& board);

private:
    // The cells to fill and the unit masks of one BTSolve call, and the search state Ex2,
    // Exited, Cntx that all levels of that call share.
    struct TSearch;
    // One level of the search: Count is its depth, Next the index of its cell among the cells
    // that were empty when the search began (all earlier ones are filled on this path).
    void BTSolveInt(TSearch& XAr, std::int32_t Next, std::int32_t Count);
    // CreateMask on a complete valid grid, with the generator's short cuts.
    std::uint8_t CreateMaskFromSolution(std::uint8_t X, TDoneAr C2Ar);
    // Copies the puzzle into DoneAr and SaveAr.
    void CommitMask(const TDoneAr& puzzle);
    // RandomRange(1, 10) for the masking's draws.
    int DrawRowOrColumn();

    std::string F_Schwierigkeitsgrad;
    Twister m_random;
    std::int32_t m_generateStarts = 0;
};

// Status texts of the commands; the window and the command-line tool print the same words.
namespace texts {
inline constexpr const char* kFertig = "Fertig.";
inline constexpr const char* kKeineLoesung = "Es existiert keine gültige Lösung.";
inline constexpr const char* kNichtAlleAusgefuellt = "Es sind nicht alle Zellen ausgefüllt!";
inline constexpr const char* kFehlerGefunden = " Fehler gefunden!";
inline constexpr const char* kBravo = "Bravo, alles richtig!";
// The check's verdict: the first rule that applies.
std::string CheckVerdict(bool NichtKomplett, std::int32_t AnzahlFehler);
} // namespace texts

} // namespace vorlik
