#pragma once
// Colours as 32-bit values: a plain colour is 0x00BBGGRR (red in the lowest byte); a value whose
// top byte is 0x80 names a colour of the desktop's scheme by the index in its low byte.

#include <QColor>

#include <cstdint>

namespace vorlik::widgets {

using TColor = std::uint32_t;

inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;

constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000u) == 0x80000000u;
}

// The screen colour behind a colour value; system colours come from the application palette.
QColor ColorToQColor(TColor color);

} // namespace vorlik::widgets
