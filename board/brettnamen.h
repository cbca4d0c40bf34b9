#pragma once
// The names of the board's panels: p_<b> for block b, p_<b>_<c> for cell c of block b,
// p_<b>_<c>_<k> for its mark k and p_<b>_<c>_0 for its ZahlPanel. The board is built with
// these names and the page template asks for a cell's digit by its ZahlPanel's name; both
// take them from here.

#include "engine/grid.h"

#include <QString>

namespace vorlik {

inline QString WabenName(int b)
{
    return QStringLiteral("p_%1").arg(b);
}

inline QString ZellenPanelName(int b, int c)
{
    return QStringLiteral("p_%1_%2").arg(b).arg(c);
}

// k 1..9 names a mark, 0 the ZahlPanel.
inline QString HilfszahlName(int b, int c, int k)
{
    return QStringLiteral("p_%1_%2_%3").arg(b).arg(c).arg(k);
}

// The ZahlPanel of row I, column J.
inline QString ZahlPanelName(int I, int J)
{
    return HilfszahlName(blockOf(I, J), cellOf(I, J), 0);
}

} // namespace vorlik
