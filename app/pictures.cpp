/*
 * Draws the action pictures as vector art and wraps them as icons. PaintPicture makes a
 * transparent square pixmap, scales its painter to grid units and picks one paint function by
 * index, so the coordinates in those functions stay the same at every size. Each of them sets its
 * own pens and brushes and leaves them changed, which does no harm because each picture gets a new
 * painter. PictureIcon hands out an icon whose engine keeps the index and calls PaintPicture again
 * for each pixmap Qt requests.
 */
#include "app/pictures.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorlik {

namespace {
// Every picture is drawn on a 24 x 24 grid and scaled to the size asked for.
constexpr double kGrid = 24.0;

// The width is in grid units and grows with the picture: the default of 1.0 comes out 2 pixels
// wide in a 48-pixel drawing.
QPen outline(const QColor& color, double width = 1.0)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void paintPower(QPainter& p)
{
    QRadialGradient fill(QPointF(9, 8), 14);
    fill.setColorAt(0, QColor(255, 120, 110));
    fill.setColorAt(1, QColor(190, 20, 20));
    p.setPen(outline(QColor(120, 10, 10)));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    p.setPen(outline(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at 120 degrees and sweeps 300, ending at 60, so the gap lies around the top, where
    // the bar goes.
    p.drawArc(QRectF(6.5, 6.5, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(12, 4.8), QPointF(12, 11.5));
}

void paintEye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(1.5, 12);
    // A quadratic curve gets only halfway to its control point, so the lids peak at y = 6.75 and
    // 17.25. The iris, from 7.2 to 16.8, just fits between them.
    eye.quadTo(12, 1.5, 22.5, 12);
    eye.quadTo(12, 22.5, 1.5, 12);
    p.setPen(outline(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    QRadialGradient iris(QPointF(11, 11), 5);
    iris.setColorAt(0, QColor(90, 160, 235));
    iris.setColorAt(1, QColor(20, 70, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(QPointF(12, 12), 4.8, 4.8);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10.6, 10.6), 0.9, 0.9);
}

void paintPrinter(QPainter& p)
{
    p.setPen(outline(QColor(90, 90, 90)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7)); // paper going in
    QLinearGradient body(0, 9, 0, 19);
    body.setColorAt(0, QColor(210, 210, 215));
    body.setColorAt(1, QColor(140, 140, 150));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 1.5, 1.5);
    // Drawn after the body so that the sheet covers its lower edge: the body ends at y = 18.5, the
    // sheet runs from 15.5 to 22.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6.5)); // printed sheet
    p.setPen(outline(QColor(120, 120, 130), 0.8));
    p.drawLine(QPointF(8.5, 18), QPointF(15.5, 18));
    p.drawLine(QPointF(8.5, 20), QPointF(13.5, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 190, 60));
    p.drawEllipse(QPointF(18.5, 12), 1, 1);
}

void paintPdf(QPainter& p)
{
    QPainterPath page;
    page.moveTo(4.5, 1.5);
    page.lineTo(15, 1.5);
    page.lineTo(19.5, 6);
    page.lineTo(19.5, 22.5);
    page.lineTo(4.5, 22.5);
    page.closeSubpath();
    p.setPen(outline(QColor(110, 110, 110)));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The path stays open: filling closes it anyway, and the slanted edge already has its line
    // from the page outline.
    QPainterPath fold;
    fold.moveTo(15, 1.5);
    fold.lineTo(15, 6);
    fold.lineTo(19.5, 6);
    p.setBrush(QColor(220, 220, 220));
    p.drawPath(fold);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 25, 30));
    p.drawRoundedRect(QRectF(1.5, 11, 21, 8), 1.5, 1.5);
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif") });
    font.setBold(true);
    // Pixel size, not point size, keeps the text in grid units: 7 here becomes 14 in a 48-pixel
    // picture, whatever the screen's resolution.
    font.setPixelSize(7);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 11, 21, 8), Qt::AlignCenter, QStringLiteral("PDF"));
}

void paintBook(QPainter& p)
{
    p.setPen(outline(QColor(15, 45, 120)));
    QLinearGradient cover(3, 0, 21, 0);
    cover.setColorAt(0, QColor(40, 90, 200));
    cover.setColorAt(1, QColor(70, 130, 230));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(4.5, 1.5, 16, 19), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 20, 16, 2.5)); // pages
    p.setBrush(QColor(20, 55, 140));
    // Painted last of the three shapes, so it covers the left edges of both cover and pages.
    p.drawRect(QRectF(3.5, 1.5, 2.5, 21)); // spine
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif") });
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 2, 14.5, 18), Qt::AlignCenter, QStringLiteral("?"));
}

void paintInfo(QPainter& p)
{
    QRadialGradient fill(QPointF(9, 8), 15);
    fill.setColorAt(0, QColor(100, 170, 245));
    fill.setColorAt(1, QColor(20, 80, 180));
    p.setPen(outline(QColor(15, 50, 120)));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 6.8), 1.8, 1.8);
    p.drawRoundedRect(QRectF(10.3, 10, 3.4, 9), 1, 1);
}

void paintMinus(QPainter& p)
{
    QLinearGradient fill(0, 8, 0, 16);
    fill.setColorAt(0, QColor(245, 90, 80));
    fill.setColorAt(1, QColor(185, 20, 20));
    p.setPen(outline(QColor(120, 10, 10)));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 7), 2, 2);
}

void paintCheck(QPainter& p)
{
    QPainterPath tick;
    tick.moveTo(2.5, 13);
    tick.lineTo(6.5, 9.5);
    tick.lineTo(10, 13.5);
    tick.lineTo(18.5, 3);
    tick.lineTo(22, 6.5);
    tick.lineTo(10, 21);
    tick.closeSubpath();
    QLinearGradient fill(0, 3, 0, 21);
    fill.setColorAt(0, QColor(110, 215, 90));
    fill.setColorAt(1, QColor(20, 140, 30));
    p.setPen(outline(QColor(15, 90, 20)));
    p.setBrush(fill);
    p.drawPath(tick);
}

void paintStar(QPainter& p)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Even points are the tips, odd ones the notches between them.
        const double radius = i % 2 == 0 ? 10.5 : 4.6;
        // Steps of 36 degrees, starting at -90, which is straight up because y grows downwards.
        // With the centre at 12.8 the top tip lies at y = 2.3 and the two lowest at about 21.3, so
        // the star sits evenly in the grid.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
        // The first point has to open the path; a lineTo there would draw a line from the origin.
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    QRadialGradient fill(QPointF(10, 9), 12);
    fill.setColorAt(0, QColor(255, 245, 150));
    fill.setColorAt(1, QColor(240, 180, 0));
    p.setPen(outline(QColor(170, 110, 0)));
    p.setBrush(fill);
    p.drawPath(star);
}

void paintUndo(QPainter& p)
{
    // A thick band that curves from the right back to the left, ending in an arrow head.
    QPainterPath band;
    band.moveTo(20.5, 19);
    band.cubicTo(21.5, 9, 14, 5.5, 8.5, 8.5);
    // The arrow head is 14 units tall, from y = 4 to 18, with its tip at 11; the band meets it
    // between 8.5 and 13.5.
    band.lineTo(8.5, 4);
    band.lineTo(1.5, 11);
    band.lineTo(8.5, 18);
    band.lineTo(8.5, 13.5);
    band.cubicTo(13, 11, 17.5, 13, 20.5, 19);
    band.closeSubpath();
    QLinearGradient fill(0, 4, 0, 19);
    fill.setColorAt(0, QColor(255, 230, 90));
    fill.setColorAt(1, QColor(235, 165, 0));
    p.setPen(outline(QColor(160, 100, 0)));
    p.setBrush(fill);
    p.drawPath(band);
}
} // namespace

// An index outside 0 to 9 gives a fully transparent picture.
QPixmap PaintPicture(int index, int size, qreal scale)
{
    // The grid factor is taken from the rounded count, so the drawing fills the pixmap exactly:
    // size 16 at scale 1.1 gives 17.6, hence 18 pixels and a factor of 0.75.
    const int pixels = qRound(size * scale);
    QPixmap picture(pixels, pixels);
    // A new pixmap has undefined content until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixels / kGrid, pixels / kGrid);
    switch (index) {
    case 0:
        paintPower(painter);
        break;
    case 1:
        paintEye(painter);
        break;
    case 2:
        paintPrinter(painter);
        break;
    case 3:
        paintPdf(painter);
        break;
    case 4:
        paintBook(painter);
        break;
    case 5:
        paintInfo(painter);
        break;
    case 6:
        paintMinus(painter);
        break;
    case 7:
        paintCheck(painter);
        break;
    case 8:
        paintStar(painter);
        break;
    case 9:
        paintUndo(painter);
        break;
    default:
        break;
    }
    painter.end();
    // Set only after drawing. A painter opened on a pixmap that already had the ratio would apply
    // it on top of the grid factor.
    picture.setDevicePixelRatio(scale);
    return picture;
}

namespace {
// Draws the vector picture at whatever size in device pixels Qt asks for: a button of 24 px
// at a scale of 1.5 gets a 36-pixel drawing, not 24 pixels blown up.
class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(int index)
        : m_index(index)
    { }

    // The index is the engine's whole state; the caller owns the copy.
    QIconEngine* clone() const override { return new PictureIconEngine(m_index); }

    // The result has the full size asked for, with the square picture centred in it: 40 x 24 gives
    // a side of 24 and an offset of 8 from the left. Disabled icons are drawn at 40 percent
    // opacity; other modes and the on/off state make no difference.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        QPixmap result(size);
        result.fill(Qt::transparent);
        // Leaves before a painter is opened on an empty pixmap.
        if (side <= 0) {
            return result;
        }
        QPainter painter(&result);
        if (mode == QIcon::Disabled) {
            painter.setOpacity(0.4);
        }
        painter.drawPixmap(
            (size.width() - side) / 2, (size.height() - side) / 2, PaintPicture(m_index, side));
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is in logical units: 24 at a ratio of 1.5 asks pixmap() for 36 pixels, and
        // setting the ratio on the result makes it cover 24 again.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * scale, mode, state);
        drawn.setDevicePixelRatio(scale);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

private:
    int m_index;
};
} // namespace

QIcon PictureIcon(int index)
{
    // QIcon takes ownership of the engine.
    return QIcon(new PictureIconEngine(index));
}

} // namespace vorlik
