/*
 * Places child widgets inside a container and walks them in child order. SetAlign and a client
 * area's resize both end in ArrangeControls, which cuts docked strips off a shrinking rectangle
 * and adjusts anchored children by the parent's size change. Child windows are left out of layout,
 * counting and indexing alike.
 */
#include "widgets/tcontrol.h"

namespace vorlik::widgets {

void TControl::SetAlign(TAlign align)
{
    m_align = align;
    if (auto* parent = m_self->parentWidget()) {
        const TControl* container = AsControl(parent);
        // The invalid QSize() leaves anchored siblings alone, since the parent has not changed
        // size.
        ArrangeControls(
            parent, container ? container->ClientRect() : parent->contentsRect(), QSize());
    }
}

std::int32_t HelpContextOf(QWidget* widget)
{
    const TControl* control = AsControl(widget);
    return control ? control->HelpContext() : 0;
}

void ArrangeControls(QWidget* parent, const QRect& client, const QSize& oldSize)
{
    QRect rest = client;
    QWidget* clientChild = nullptr;
    for (QObject* object : parent->children()) {
        auto* control = AsControl(object);
        if (!control || control->Widget()->isWindow()) {
            continue;
        }
        QWidget* w = control->Widget();
        switch (control->Align()) {
        case TAlign::alTop:
            w->setGeometry(rest.left(), rest.top(), rest.width(), w->height());
            rest.setTop(rest.top() + w->height());
            break;
        case TAlign::alBottom:
            // QRect::bottom() is top + height - 1, hence the + 1: in a client 100 high from 0, a
            // child 20 high goes to y = 80 and rest then ends at 79.
            w->setGeometry(rest.left(), rest.bottom() + 1 - w->height(), rest.width(), w->height());
            rest.setBottom(rest.bottom() - w->height());
            break;
        case TAlign::alLeft:
            w->setGeometry(rest.left(), rest.top(), w->width(), rest.height());
            rest.setLeft(rest.left() + w->width());
            break;
        case TAlign::alRight:
            w->setGeometry(rest.right() + 1 - w->width(), rest.top(), w->width(), rest.height());
            rest.setRight(rest.right() - w->width());
            break;
        case TAlign::alClient:
            // Placed after the loop, once the docked siblings have taken their strips; of several
            // alClient children only the last is sized.
            clientChild = w;
            break;
        case TAlign::alNone:
            if (oldSize.isValid()) {
                const int dw = parent->width() - oldSize.width();
                const int dh = parent->height() - oldSize.height();
                QRect g = w->geometry();
                const TAnchors a = control->Anchors();
                if ((a & akRight) && (a & akLeft)) {
                    // With both sides anchored, a parent growing from 300 to 340 widens the child
                    // by 40; akRight alone moves it by 40.
                    g.setWidth(g.width() + dw);
                } else if (a & akRight) {
                    g.translate(dw, 0);
                }
                if ((a & akBottom) && (a & akTop)) {
                    g.setHeight(g.height() + dh);
                } else if (a & akBottom) {
                    g.translate(0, dh);
                }
                w->setGeometry(g);
            }
            break;
        }
    }
    if (clientChild) {
        clientChild->setGeometry(rest);
    }
}

int ControlCount(const QWidget* parent)
{
    int count = 0;
    for (const QObject* object : parent->children()) {
        count += object->isWidgetType() && !static_cast<const QWidget*>(object)->isWindow();
    }
    return count;
}

QWidget* Controls(const QWidget* parent, int index)
{
    for (QObject* object : parent->children()) {
        // index-- runs only for children that pass the first two tests, so other objects use up no
        // position.
        if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow() && index-- == 0) {
            return static_cast<QWidget*>(object);
        }
    }
    return nullptr;
}

} // namespace vorlik::widgets
