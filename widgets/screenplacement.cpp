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
    const QRect available = screen->availableGeometry();
    QPoint corner = PlaceWithin(frame, available);
    // At a fractional scale Qt rounds position and size to device pixels apart, so a window
    // that fits to the pixel may stick out by one device pixel: one pixel further in then.
    const qreal scale = window->devicePixelRatioF();
    const auto deviceEnd
        = [scale](int start, int length) { return qRound(start * scale) + qRound(length * scale); };
    const int right = qRound((available.left() + available.width()) * scale);
    const int bottom = qRound((available.top() + available.height()) * scale);
    if (frame.width() < available.width() && deviceEnd(corner.x(), frame.width()) > right) {
        corner.rx() -= 1;
    }
    if (frame.height() < available.height() && deviceEnd(corner.y(), frame.height()) > bottom) {
        corner.ry() -= 1;
    }
    if (corner != frame.topLeft()) {
        window->move(window->pos() + (corner - frame.topLeft()));
    }
}

} // namespace vorlik::widgets
