// Commands whose windows and launchers come from the print and help libraries.

#include "app/u_sudoku.h"

namespace vorlik {

void Tw_Sudoku::Drucken() { }
void Tw_Sudoku::LaunchCHMHelp(std::int32_t) { }
void Tw_Sudoku::Open_Hilfe() { }
void Tw_Sudoku::Open_Handbuch() { }
void Tw_Sudoku::Open_Info() { }
void Tw_Sudoku::Open_Spielregeln() { }

} // namespace vorlik
