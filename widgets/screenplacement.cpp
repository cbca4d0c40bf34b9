#include "widgets/screenplacement.h"

#include <QEvent>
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

// Places a window once more when the window manager has put its frame around it. Until then Qt
// knows no frame, and a window placed to fit would lose its bottom by the height of the title
// bar that the window manager adds above it.
class FrameWatch final : public QObject
{
public:
    explicit FrameWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(kName);
        window->installEventFilter(this);
    }

    static constexpr const char* kName = "vorlik-frame-watch";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::Show;
        if (watched == m_window && placed && m_window->isVisible()
            && m_window->frameGeometry() != m_window->geometry()) {
            m_window->removeEventFilter(this);
            deleteLater();
            KeepOnScreen(m_window);
        }
        return false;
    }

private:
    QWidget* m_window;
};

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
    const bool frameKnown = window->frameGeometry() != window->geometry();
    if (!frameKnown && !window->testAttribute(Qt::WA_DontShowOnScreen)
        && !(window->windowFlags() & Qt::FramelessWindowHint)
        && !window->findChild<QObject*>(
            QLatin1String(FrameWatch::kName), Qt::FindDirectChildrenOnly)) {
        new FrameWatch(window);
    }
}

} // namespace vorlik::widgets
