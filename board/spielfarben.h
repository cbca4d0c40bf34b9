#pragma once
// The screen colours of the board, chosen so that every digit stays readable (at least 4.5:1,
// the WCAG ratio for text) on every cell colour, in light and in dark desktop schemes.
//
// The panels keep their colour values (clWindow, clBtnShadow, clBlue, clRed, clWindowText):
// those are the game's state, which the check and the commands read. Only the shade a value
// is painted in follows the desktop: light and grey blocks from the scheme's base and mid
// colours; in a light scheme givens in a blue dark enough for all three backgrounds and clash
// cells in a red light enough for black and blue digits; in a dark scheme givens in the
// scheme's link colour, lightened as far as needed, and clash cells in a dark red.

#include "widgets/tcolor.h"

#include <QColor>
#include <QPalette>

namespace vorlik {

struct TSpielfarben
{
    QColor ungerade; // odd blocks (clWindow)
    QColor gerade; // even blocks (clBtnShadow)
    QColor text; // the player's digits and the marks (clWindowText)
    QColor vorgabe; // givens, and every digit after clearing the fields (clBlue)
    QColor rot; // a clash (clRed)

    // The colour a board panel paints `color` in.
    QColor Farbe(widgets::TColor color) const;
};

// WCAG 2 relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
double Luminanz(const QColor& color);
double Kontrast(const QColor& a, const QColor& b);

TSpielfarben SpielfarbenFuer(const QPalette& palette);

} // namespace vorlik
