#pragma once
// The ten pictures of the actions, drawn at any size so both image lists come from one source:
// 0 power button, 1 eye, 2 printer, 3 PDF document, 4 blue book with a question mark, 5 blue
// disc with "i", 6 red minus bar, 7 green check mark, 8 yellow star, 9 yellow arrow curving back.

#include <QIcon>
#include <QPixmap>

namespace vorlik {

inline constexpr int kPictureCount = 10;

// The picture at `size` x `size` device-independent pixels, drawn with `scale` device pixels to
// each of them (the pixmap's device pixel ratio), so it is sharp on a screen of that scale.
QPixmap PaintPicture(int index, int size, qreal scale = 1.0);
// The picture as an icon that is drawn afresh for every size and scale it is shown at.
QIcon PictureIcon(int index);

} // namespace vorlik
