#pragma once
// What screen readers see of the board: p_Mitte is a table named "Spielfeld" with 81 cells in
// row-major order, each named by what it shows ("5", "leer") and described by its place and
// state ("Zeile 1, Spalte 4, vorgegeben", "Zeile 2, Spalte 2, Hilfszahlen 1 4 7", "Zeile 3,
// Spalte 5, rot markiert"). The blocks, value panels and marks behind the cells are no
// objects of their own for a reader.

class QAccessibleInterface;

namespace vorlik {

class TSpielfeld;

// Teaches Qt's accessibility the board's interfaces; the first call does it, later ones
// nothing.
void InstallSpielfeldAccessibility();

// The accessible cell of row I, column J (1..9).
QAccessibleInterface* SpielfeldZelleAccessible(const TSpielfeld* feld, int I, int J);

} // namespace vorlik
