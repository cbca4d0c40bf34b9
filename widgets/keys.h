#pragma once
// Key codes and shortcuts as the windows' key handlers see them: virtual key codes (F1 = 112,
// Escape = 27, letters by their upper-case code) and a shortcut stored as Ctrl (16384), Shift
// (8192) and Alt (32768) plus the key code, so Ctrl+N is 16462.

#include <QKeyEvent>
#include <QString>

#include <cstdint>

namespace vorlik::widgets {

using TShortCut = std::uint16_t;

inline constexpr std::uint16_t VK_ESCAPE = 27;
inline constexpr std::uint16_t VK_F1 = 112;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

enum TShiftStateFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// The virtual key code of a Qt key, 0 for keys the program never looks at.
std::uint16_t VirtualKeyOf(int qtKey);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The shortcut a key press makes, 0 when it cannot be one.
TShortCut ShortCutOf(const QKeyEvent& event);
// The shortcut as menus show it: "Strg+N" with Qt's German catalogue installed, "Ctrl+N"
// without.
QString ShortCutToText(TShortCut shortcut);
constexpr TShortCut CtrlShortCut(char letter)
{
    return static_cast<TShortCut>(scCtrl + static_cast<unsigned char>(letter));
}

} // namespace vorlik::widgets
