#pragma once
// A panel: a rectangle with an optional 3D frame, a background colour and one centred line of
// caption. The board is built from 901 of them; the windows use them as containers.
//
// The frame is drawn from the outside in: the outer bevel (BevelWidth pixels, raised or
// lowered), the border (BorderWidth pixels in the panel colour), the inner bevel. Whatever lies
// inside is the client area, which docked children fill.
//
// Mouse delivery: the click handler runs on the press of the left button and the double-click
// handler on the second press of a double-click, so a double-click yields exactly one click
// followed by one double-click; releases trigger nothing. That matters when a handler hides
// the panel it runs on: no stray release reaches whatever lies beneath.

#include "widgets/tcolor.h"
#include "widgets/tcontrol.h"
#include "widgets/tnotifyevent.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace vorlik::widgets {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget, public TControl
{
public:
    explicit TPanel(QWidget* parent, const QString& name = QString());

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    QFont Font() const { return m_font; }
    void SetFont(const QFont& font);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    TBevelCut BevelInner() const { return m_bevelInner; }
    int BevelWidth() const { return m_bevelWidth; }
    int BorderWidth() const { return m_borderWidth; }
    void SetFrame(TBevelCut outer, int borderWidth, TBevelCut inner, int bevelWidth = 1);
    // The area inside the frame, in the panel's own coordinates.
    QRect ClientRect() const override;

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Runs after the caption, the background colour or the visibility has changed; the board
    // tells screen readers about its cells through it.
    TNotifyEvent OnChange;

    void Click();
    void DblClick();

protected:
    // The screen colour the panel paints a colour value in; panels that must stay readable
    // on every desktop scheme choose their own.
    virtual QColor PaintColor(TColor color) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void changed();

    QString m_caption;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    QFont m_font;
    TBevelCut m_bevelOuter = TBevelCut::bvNone;
    TBevelCut m_bevelInner = TBevelCut::bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
};

} // namespace vorlik::widgets
