/*
 * Computes one list of filled paths and feeds it to two outputs: a raster painter and an SVG
 * writer. Geometry is derived from the edge length alone, so both outputs share the same
 * proportions and stacking order. Glyphs become outlines before they enter the list, and a small
 * number formatter and path serialiser turn the outlines into SVG text.
 */
#include "data/icons/vorlik_icon.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorlik::icon {

namespace {

// The board's colours: light blocks, grey blocks (the desktop's button shadow on the
// reference desktop) and the blue of the givens; the frame is a dark slate.
const QColor kFrame(0x2b, 0x3a, 0x55);
const QColor kLight(0xff, 0xff, 0xff);
const QColor kGrey(0xa0, 0xa0, 0xa0);
const QColor kDigit(0x00, 0x00, 0xff);

// Digits of the five light cells (corners and centre), row by row; 0 leaves a grey cell empty.
constexpr std::array<int, 9> kDigits = { 5, 0, 3, 0, 7, 0, 1, 0, 9 };

QPainterPath digitPath(int digit, const QRectF& cell)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString::number(digit));
    // Fit the glyph's own outline, not the font's line box, so every digit sits in the
    // optical centre of its cell.
    const QRectF box = glyph.boundingRect();
    // Only the height sets the scale, so the width follows in proportion and the font's 100 pixels
    // cancel out. In a 69-pixel cell each digit is 49.68 high. The glyph must have a non-empty
    // outline, since its height is the divisor.
    const double scale = cell.height() * 0.72 / box.height();
    QTransform t;
    // Qt applies the last transform added first: the glyph's centre goes to the origin, is scaled
    // there, then moves to the cell's centre. Another order would shift the digit.
    t.translate(cell.center().x(), cell.center().y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(glyph);
}

} // namespace

std::vector<Shape> shapes(int size)
{
    const double s = size;
    const double margin = size < 32 ? 0.0 : std::round(s * 0.04);
    const double frame = std::max(1.0, std::round(s * 0.035));
    const double gap = std::max(1.0, std::round(s * 0.02));
    // Rounding down keeps three equal whole-pixel cells within the edge. For 256: margin 10, frame
    // 9, gap 5, so 208 / 3 gives 69, the board is 235 and its origin 10. For 16 the cells are 4
    // and the board fills all 16.
    const double cell = std::floor((s - 2 * margin - 2 * frame - 2 * gap) / 3);
    const double board = 2 * frame + 3 * cell + 2 * gap;
    const double origin = std::floor((s - board) / 2);
    const double radius = size < 32 ? 1.5 : s * 0.07;

    std::vector<Shape> result;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(origin, origin, board, board), radius, radius);
    // Must come first: this full board lies under the cells, and what they leave uncovered shows
    // as border and grid lines.
    result.push_back({ outline, kFrame });

    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        const int col = i % 3;
        const QRectF rect(
            origin + frame + col * (cell + gap), origin + frame + row * (cell + gap), cell, cell);
        QPainterPath square;
        square.addRect(rect);
        // Even sums are indexes 0, 2, 4, 6 and 8, which are the non-zero entries of kDigits; the
        // two patterns must stay in step.
        const bool light = (row + col) % 2 == 0;
        result.push_back({ square, light ? kLight : kGrey });
        // From 22 to 31 pixels only index 4, the centre, gets a digit; below 22 the next test
        // drops that one too.
        const bool drawDigit = kDigits[i] != 0 && (size >= 32 || i == 4);
        if (drawDigit && size >= 22)
            result.push_back({ digitPath(kDigits[i], rect), kDigit });
    }
    return result;
}

QImage render(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the area outside the rounded board has to be
    // cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Shape& shape : shapes(size))
        painter.fillPath(shape.path, shape.fill);
    painter.end();
    return image;
}

namespace {

QString number(double v)
{
    // Two fixed decimals guarantee a point, so trimming zeros cannot eat into the integer part:
    // 10.00 becomes "10." and then "10".
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Writes no closing command, because an SVG fill closes open subpaths by itself.
QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::CurveToElement: {
            // A cubic curve is stored as its first control point followed by two data elements.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x),
                         number(end.y));
            // Skips the two data elements just consumed; the loop's own increment then reaches the
            // next command.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

} // namespace

QString svg()
{
    constexpr int kSize = 256;
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(kSize);
    out += QStringLiteral("  <title>VORLIK Sudoku</title>\n");
    for (const Shape& shape : shapes(kSize)) {
        // SVG assumes nonzero when no rule is given, while a QPainterPath starts as even-odd, so
        // the rule is written out to keep holes in digits as painted.
        const QString rule = shape.path.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero")
                                                                      : QStringLiteral("evenodd");
        out += QStringLiteral("  <path fill=\"%1\" fill-rule=\"%2\" d=\"%3\"/>\n")
                   .arg(shape.fill.name(), rule, pathData(shape.path));
    }
    out += QStringLiteral("</svg>\n");
    return out;
}

} // namespace vorlik::icon
