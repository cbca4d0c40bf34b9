#pragma once
// What every control of ours has beside its Qt widget: a name (the widget's objectName), an
// integer Tag, a help context, and its placement rule in the parent: docked to an edge
// (Align), or anchored to edges so that it keeps its distance to them when the parent grows.

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace vorlik::widgets {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

class TControl
{
public:
    explicit TControl(QWidget* self)
        : m_self(self)
    { }
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const { return m_self; }
    QString Name() const { return m_self->objectName(); }
    void SetName(const QString& name) { m_self->setObjectName(name); }
    std::int32_t Tag() const { return m_tag; }
    void SetTag(std::int32_t tag) { m_tag = tag; }
    std::int32_t HelpContext() const { return m_helpContext; }
    void SetHelpContext(std::int32_t context) { m_helpContext = context; }

    void SetBounds(int left, int top, int width, int height)
    {
        m_self->setGeometry(left, top, width, height);
    }
    TAlign Align() const { return m_align; }
    // Docks the control; the parent arranges it now and whenever the parent is resized.
    void SetAlign(TAlign align);
    // The area that docked children fill, in the control's own coordinates.
    virtual QRect ClientRect() const { return m_self->contentsRect(); }
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors) { m_anchors = anchors; }

private:
    QWidget* m_self;
    std::int32_t m_tag = 0;
    std::int32_t m_helpContext = 0;
    TAlign m_align = TAlign::alNone;
    TAnchors m_anchors = kDefaultAnchors;
};

// The control behind a widget, or nullptr for a widget that is not one of ours.
inline TControl* AsControl(QObject* object)
{
    return dynamic_cast<TControl*>(object);
}

// The help context a control carries (0 for widgets that are not ours).
std::int32_t HelpContextOf(QWidget* widget);

// Lays out the children of a container: docked ones first (top, bottom, left, right edges in
// child order, then the client one in what remains of `client`), then moves and stretches
// anchored ones by the change from `oldSize` (an invalid size skips the anchors).
void ArrangeControls(QWidget* parent, const QRect& client, const QSize& oldSize);

// The number of child controls of a container and the i-th of them (0-based, in creation
// order), as the board's code walks them.
int ControlCount(const QWidget* parent);
QWidget* Controls(const QWidget* parent, int index);

} // namespace vorlik::widgets
