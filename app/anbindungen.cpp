// The info and rules windows: each opening creates a new window, shows it modally and
// destroys it when it closes.

#include "app/u_sudoku.h"

#include "help/u_info.h"
#include "help/u_spielregel.h"

namespace vorlik {

void Tw_Sudoku::Open_Info()
{
    help::Tw_Info::Execute(widgets::ServicesFor(this), this);
}

void Tw_Sudoku::Open_Spielregeln()
{
    help::Tw_Spielregel::Execute(this);
}

} // namespace vorlik
