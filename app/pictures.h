#pragma once
// The ten pictures of the actions, drawn at any size so both image lists come from one source:
// 0 power button, 1 eye, 2 printer, 3 PDF document, 4 blue book with a question mark, 5 blue
// disc with "i", 6 red minus bar, 7 green check mark, 8 yellow star, 9 yellow arrow curving back.

#include <QPixmap>

namespace vorlik {

inline constexpr int kPictureCount = 10;

QPixmap PaintPicture(int index, int size);

} // namespace vorlik
