#pragma once
// Keeping a window wholly on the screen. The windows have designed positions in pixels; at a
// high scale factor (1.5 on a 1920 x 1080 screen leaves 1280 x 720 of room) the designed
// position may put part of a window below or beside the screen. A window that fits stays
// where it was designed to be; one that does not moves the least distance that brings it
// wholly into the screen's available area (the area without panels and docks).

#include <QPoint>
#include <QRect>

class QWidget;

namespace vorlik::widgets {

// The top-left corner for a window whose frame is `frame`, so that the frame lies within
// `available`: the frame's own corner where it fits, else moved along each axis by the least
// distance. A frame wider or taller than the area starts at the area's left or top edge.
QPoint PlaceWithin(const QRect& frame, const QRect& available);

// Moves a top-level window by that rule within the available area of the screen that holds
// the middle of its frame (the primary screen when no screen does). While the window manager
// has not yet framed the window, the rule is applied once more when it has.
void KeepOnScreen(QWidget* window);

} // namespace vorlik::widgets
