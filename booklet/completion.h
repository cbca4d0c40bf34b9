#pragma once
// The solution page of a booklet shows the one grid that completes its puzzle. A board has a
// unique completion when its digits clash nowhere and exactly one full grid (every row, column
// and block holding 1-9 once) keeps all of them. Knows nothing of Qt.

#include "engine/sudoku_engine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorlik::booklet {

enum class Completion {
    Unique,
    None, // the digits clash, or no full grid keeps them
    Several, // more than one full grid keeps them
    Undecided, // the search reached its limit before it could tell
};

struct CompletionResult
{
    Completion kind = Completion::Undecided;
    TDoneAr grid {}; // the completed grid when kind is Unique
};

// Search steps allowed beyond the singles. Puzzles people solve by hand need none; a board the
// singles leave open takes a few hundred, and even an empty board is told apart at once.
inline constexpr std::int64_t kMaxSearchSteps = 200'000;

// First the solve command of the game (naked and hidden singles, TSudokuEngine::Aufloesen):
// every digit it writes is forced, so when it fills the board without a clash the filled board
// is the one completion. Otherwise a depth-first search over what the singles left, always on
// the cell with the fewest candidates (TSudokuEngine::CheckPossible), counts the completions up
// to two. The game's own search (BTSolve) cannot serve here: it stops at the first completion
// and takes 54 placements as done, so it can tell neither "one" from "two" nor a full grid
// from a partial one.
CompletionResult CompleteBoard(TSudokuEngine& engine, const TCaptionAr& board);
// The same with a budget shared by many boards: the search takes at most kMaxSearchSteps and
// at most `budget` steps, and takes what it used from `budget`. A booklet of many hard boards
// thus stays bounded as a whole; boards left once the budget is spent are Undecided.
CompletionResult CompleteBoard(
    TSudokuEngine& engine, const TCaptionAr& board, std::int64_t& budget);

// Search steps a whole booklet may spend on the boards the singles leave open.
inline constexpr std::int64_t kMaxTotalSearchSteps = 2'000'000;

// Where the digits of a board clash, in words ("two 5s in row 3"), or nothing when they do not.
std::optional<std::string> FindClash(const TCaptionAr& board);

// What a message says about a board that has no unique completion: "has no completion",
// "has more than one completion", ...
const char* Describe(Completion kind);

} // namespace vorlik::booklet
