/*
 * Paints a framed, captioned rectangle and turns left-button presses into handler calls. The
 * setters store a value and ask for a repaint, and paintEvent later draws everything from those
 * stored fields. ClientRect and paintEvent work out the frame separately from the same fields, so
 * a change to the frame's geometry has to be made in both. A resize hands the client area to
 * ArrangeControls.
 */
#include "widgets/tpanel.h"

#include "widgets/tapplication.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace vorlik::widgets {

namespace {
// Draws one bevel ring of width w just inside rect r.
void drawBevel(QPainter& painter, const QRect& r, TBevelCut cut, int w, const QPalette& palette)
{
    if (cut == TBevelCut::bvNone || w <= 0) {
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor& topLeft = cut == TBevelCut::bvRaised ? light : dark;
    const QColor& bottomRight = cut == TBevelCut::bvRaised ? dark : light;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), topLeft);
    // QRect::bottom() is the last row inside: with top 0, height 10 and w 1 this strip starts at
    // row 9. It covers the left strip's lower end, while the right strip starts w lower, so the
    // top right corner keeps the top colour.
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - w, r.width(), w), bottomRight);
    painter.fillRect(QRect(r.right() + 1 - w, r.top() + w, w, r.height() - w), bottomRight);
}
} // namespace

TPanel::TPanel(QWidget* parent, const QString& name)
    : QWidget(parent)
    , TControl(this)
{
    setObjectName(name);
    // The panel paints every pixel of itself, so Qt can skip what lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the caption is drawn in this copy; SetFont replaces it and leaves the widget's own font
    // alone.
    m_font = font();
}

void TPanel::SetCaption(const QString& caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        update();
        changed();
    }
}

void TPanel::SetColor(TColor color)
{
    if (color != m_color) {
        m_color = color;
        update();
        changed();
    }
}

void TPanel::SetVisible(bool visible)
{
    // Visible() reads the panel's own hidden flag, so OnChange stays quiet when the call does not
    // flip it.
    const bool before = Visible();
    setVisible(visible);
    if (Visible() != before) {
        changed();
    }
}

void TPanel::changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

QColor TPanel::PaintColor(TColor color) const
{
    return ColorToQColor(color);
}

void TPanel::SetFontColor(TColor color)
{
    if (color != m_fontColor) {
        m_fontColor = color;
        update();
    }
}

void TPanel::SetFont(const QFont& font)
{
    m_font = font;
    update();
}

void TPanel::SetFrame(TBevelCut outer, int borderWidth, TBevelCut inner, int bevelWidth)
{
    m_bevelOuter = outer;
    m_borderWidth = borderWidth;
    m_bevelInner = inner;
    m_bevelWidth = bevelWidth;
    update();
}

QRect TPanel::ClientRect() const
{
    // With a border of 2, bevels of width 1 and both bevels drawn, the inset is 2 + 1 + 1 = 4, and
    // a 100 by 30 panel keeps 92 by 22.
    int inset = m_borderWidth;
    inset += m_bevelOuter == TBevelCut::bvNone ? 0 : m_bevelWidth;
    inset += m_bevelInner == TBevelCut::bvNone ? 0 : m_bevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::Click()
{
    if (OnClick) {
        RunGuarded(this, [this] { OnClick(this); });
    }
}

void TPanel::DblClick()
{
    if (OnDblClick) {
        RunGuarded(this, [this] { OnDblClick(this); });
    }
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette pal = palette();
    // WA_OpaquePaintEvent stops Qt from erasing the background, so this fill must cover the whole
    // rectangle.
    painter.fillRect(rect(), PaintColor(m_color));
    QRect r = rect();
    drawBevel(painter, r, m_bevelOuter, m_bevelWidth, pal);
    if (m_bevelOuter != TBevelCut::bvNone) {
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    }
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    drawBevel(painter, r, m_bevelInner, m_bevelWidth, pal);

    if (m_caption.isEmpty()) {
        return;
    }
    painter.setFont(m_font);
    painter.setPen(isEnabled() ? PaintColor(m_fontColor)
                               : pal.color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(ClientRect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    ArrangeControls(this, ClientRect(), event->oldSize());
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    // Accepted for every button, or the press would pass on to the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        Click();
    }
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class would treat the second press as another press, that is another click.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        DblClick();
    }
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // QWidget's default would ignore the release and let the parent have it.
    event->accept();
}

} // namespace vorlik::widgets
