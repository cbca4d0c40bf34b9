#pragma once
// The program icon of VORLIK Sudoku: one Sudoku block of 3 × 3 cells in the board's
// checkerboard colours (light and grey) with bold blue digits in the light cells.
//
// The icon exists only as the list of filled shapes below. The hicolor PNGs, the scalable
// SVG and the picture on the manual's title page are all made from it, so they cannot drift
// apart.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <vector>

namespace vorlik::icon {

// One filled area of the icon, painted in list order.
struct Shape
{
    QPainterPath path;
    QColor fill;
};

// The icon for an edge of `size` pixels. The grid snaps to whole pixels so its edges stay
// sharp at 16 and 22 pixels; below 32 pixels only the centre digit is drawn, since five
// digits of four pixels read as noise.
std::vector<Shape> shapes(int size);

// The icon painted into a transparent square image of `size` pixels.
QImage render(int size);

// The icon as an SVG document, drawn on a 256-unit grid; the digits are outlines, so the
// file looks the same whatever fonts the desktop has.
QString svg();

} // namespace vorlik::icon
