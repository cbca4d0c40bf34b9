#include "widgets/tcolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace vorlik::widgets {

QColor ColorToQColor(TColor color)
{
    if (!IsSystemColor(color)) {
        return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF));
    }
    const QPalette palette = QGuiApplication::palette();
    switch (color & 0xFF) {
    case 5: // window background
        return palette.color(QPalette::Active, QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Active, QPalette::Text);
    case 15: // button face, the default colour of panels
        return palette.color(QPalette::Active, QPalette::Button);
    case 16: // button shadow: a mid grey that sets the even blocks apart from the light ones
        return palette.color(QPalette::Active, QPalette::Mid);
    case 20: // 3D highlight
        return palette.color(QPalette::Active, QPalette::Light);
    case 21: // 3D dark shadow
        return palette.color(QPalette::Active, QPalette::Shadow);
    default:
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace vorlik::widgets
