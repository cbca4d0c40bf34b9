/*
 * Converts Qt key presses into 16-bit shortcut values and turns such values back into menu text.
 * ShortCutOf gets the key code from VirtualKeyOf and the modifiers from ShiftStateOf, then packs
 * both into one number; ShortCutToText unpacks it. Nothing here keeps state, and 0 means no key or
 * no shortcut.
 */
#include "widgets/keys.h"

#include <QKeySequence>

namespace vorlik::widgets {

std::uint16_t VirtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<std::uint16_t>('0' + (qtKey - Qt::Key_0));
    }
    // F1 to F24 become 112 to 135, so F5 gives 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    switch (qtKey) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    // Both Enter keys give 13, so a handler cannot tell the keypad's from the main one.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Tab:
        return 9;
    default:
        return 0;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // Other modifiers are dropped; a digit typed on the keypad therefore counts like one from the
    // top row.
    TShiftState state = 0;
    state |= (modifiers & Qt::ShiftModifier) ? ssShift : 0u;
    state |= (modifiers & Qt::AltModifier) ? ssAlt : 0u;
    state |= (modifiers & Qt::ControlModifier) ? ssCtrl : 0u;
    return state;
}

TShortCut ShortCutOf(const QKeyEvent& event)
{
    const std::uint16_t key = VirtualKeyOf(event.key());
    // The key code has only the low byte to itself; a larger one would run into the modifier bits.
    if (key == 0 || key > 0xFF) {
        return 0;
    }
    const TShiftState shift = ShiftStateOf(event.modifiers());
    unsigned value = key;
    // The modifier bits overlap neither each other nor the key byte, so adding works like a
    // bitwise or: Ctrl+Shift+N is 78 + 8192 + 16384 = 24654.
    value += (shift & ssShift) ? scShift : 0u;
    value += (shift & ssCtrl) ? scCtrl : 0u;
    value += (shift & ssAlt) ? scAlt : 0u;
    return static_cast<TShortCut>(value);
}

QString ShortCutToText(TShortCut shortcut)
{
    if (shortcut == 0) {
        return QString();
    }
    const unsigned key = shortcut & 0xFFu;
    int qtKey = 0;
    if (key >= 'A' && key <= 'Z') {
        qtKey = Qt::Key_A + static_cast<int>(key - 'A');
    } else if (key >= '0' && key <= '9') {
        qtKey = Qt::Key_0 + static_cast<int>(key - '0');
    } else if (key >= VK_F1 && key < VK_F1 + 24u) {
        qtKey = Qt::Key_F1 + static_cast<int>(key - VK_F1);
    } else {
        qtKey = static_cast<int>(key);
    }
    int modifiers = 0;
    modifiers |= (shortcut & scCtrl) ? static_cast<int>(Qt::ControlModifier) : 0;
    modifiers |= (shortcut & scShift) ? static_cast<int>(Qt::ShiftModifier) : 0;
    modifiers |= (shortcut & scAlt) ? static_cast<int>(Qt::AltModifier) : 0;
    // Qt names the keys in the desktop's way and in the installed catalogue's language, so a
    // German menu shows "Strg+N".
    return QKeySequence(qtKey | modifiers).toString(QKeySequence::NativeText);
}

} // namespace vorlik::widgets
