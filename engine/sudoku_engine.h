#pragma once
// The puzzle engine: the solver rules, the two solvers, the generator and the rules of the
// solve command and of the check. It knows nothing of widgets; the main window inherits it,
// so DoneAr, ShortSolve and the rest are the window's own members, and the command-line tool
// uses it directly.

#include "engine/grid.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace vorlik {

// A uniformly distributed integer in [a, b). r is drawn until r < 2^32 - (2^32 mod n) with
// n = b - a, which removes the modulo bias; every puzzle is reproducible from its seed.
int RandomRange(std::mt19937& random, int a, int b);

// The texts of a cell's value display as the solve command and the check read them:
// 0 = "" (empty or open), '1'..'9' = a digit, 'X' = left undetermined by the solve command.
using TCaptionAr = Grid9<char>;

// What the solve command leaves on the board: captions written, the cells it coloured red and
// whether every pass was free of clashes ("Fertig.") or not ("Es existiert keine gültige Lösung.").
struct SolveResult {
    TCaptionAr captions {};
    Grid9<bool> red {};
    bool consistent = true;
};

// The result of the check on one unit of nine cells: the number of pairs of equal digits and
// which of the nine cells take part in a pair.
struct UnitClashes {
    int pairs = 0;
    std::array<bool, 9> marked {};
};

// The result of the whole check.
struct CheckResult {
    Grid9<bool> red {};
    int AnzahlFehler = 0;
    bool NichtKomplett = false;
};

class TSudokuEngine {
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
    std::uint16_t CheckPossible(int I, int J, const TDoneAr& XAr) const;
    static bool TestPot(std::uint16_t X);
    bool CheckConsistent(int I, int J, const TDoneAr& XAr) const;
    bool ExcludeHeuristic(int I, int J, const TDoneAr& XAr);
    bool ShortSolve(TDoneAr CAr);
    bool BTSolve(TDoneAr& XXAr);

    // --- Generator ---------------------------------------------------------------------
    // Reads the level from the difficulty box's selected index (-1 = none selected), stores
    // its name in Schwierigkeitsgrad and returns the number of masking steps.
    std::uint8_t GetSchwierigkeitsgrad(int selectedIndex);
    const std::string& Schwierigkeitsgrad() const { return F_Schwierigkeitsgrad; }
    static std::string NthPerm(std::string AString, std::int32_t ACount);
    void Perm3x();
    std::uint8_t CreateMask(std::uint8_t X, TDoneAr C2Ar);
    // Empties DoneAr, WorkAr and SaveAr. The window widens it to the board's captions and
    // its status label.
    virtual void LeereFelder();
    // The engine part of a new game: repeat LeereFelder and Perm3x until BTSolve(DoneAr)
    // completes the grid, read the level, mask the grid. Afterwards DoneAr = SaveAr = puzzle.
    void GeneratePuzzle(int selectedIndex);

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
    void BTSolveInt(TDoneAr XAr, std::int32_t Y, std::int32_t Count);

    std::string F_Schwierigkeitsgrad;
    std::mt19937 m_random;
    // Search state of one BTSolve call.
    bool m_Ex2 = false;
    bool m_Exited = false;
    std::int32_t m_Cntx = 0;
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
