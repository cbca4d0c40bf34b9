#include "widgets/screenplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vorlik::widgets {

namespace {
// One axis: the start of a span of `length` that begins at `start` and must lie in
// [low, low + room).
int placeSpan(int start, int length, int low, int room)
{
    if (length >= room) {
        return low;
    }
    return std::clamp(start, low, low + room - length);
}
} // namespace

QPoint PlaceWithin(const QRect& frame, const QRect& available)
{
    return QPoint(placeSpan(frame.left(), frame.width(), available.left(), available.width()),
        placeSpan(frame.top(), frame.height(), available.top(), available.height()));
}

void KeepOnScreen(QWidget* window)
{
    if (!window) {
        return;
    }
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QPoint corner = PlaceWithin(frame, screen->availableGeometry());
    if (corner != frame.topLeft()) {
        window->move(window->pos() + (corner - frame.topLeft()));
    }
}

} // namespace vorlik::widgets
