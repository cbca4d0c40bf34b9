#include "board/spielfarben.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vorlik {

namespace {
constexpr double kText = 4.5; // WCAG AA for text
constexpr double kBloecke = 1.2; // odd and even blocks must stay apart

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double worst(const QColor& c, std::initializer_list<QColor> backgrounds)
{
    double ratio = 21.0;
    for (const QColor& b : backgrounds) {
        ratio = std::min(ratio, Kontrast(c, b));
    }
    return ratio;
}

// `c` with its HSL lightness moved towards black (darker) or white until it reaches `ratio`
// against all backgrounds; its hue stays. The extreme if no lightness on the way does.
QColor readable(QColor c, std::initializer_list<QColor> backgrounds, bool darker)
{
    c = c.toHsl();
    const int hue = std::max(c.hslHue(), 0);
    const int saturation = c.hslSaturation();
    for (int l = c.lightness(); l >= 0 && l <= 255; l += darker ? -1 : 1) {
        const QColor candidate = QColor::fromHsl(hue, saturation, l).toRgb();
        if (worst(candidate, backgrounds) >= kText) {
            return candidate;
        }
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
        static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
        static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}
} // namespace

double Luminanz(const QColor& color)
{
    const QColor c = color.toRgb();
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Luminanz(a);
    const double lb = Luminanz(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TSpielfarben::Farbe(widgets::TColor color) const
{
    switch (color) {
    case widgets::clWindow:
        return ungerade;
    case widgets::clBtnShadow:
        return gerade;
    case widgets::clWindowText:
        return text;
    case widgets::clBlue:
        return vorgabe;
    case widgets::clRed:
        return rot;
    default:
        return widgets::ColorToQColor(color);
    }
}

TSpielfarben SpielfarbenFuer(const QPalette& palette)
{
    TSpielfarben f;
    f.ungerade = palette.color(QPalette::Active, QPalette::Base);
    f.text = palette.color(QPalette::Active, QPalette::Text);
    const bool dark = Luminanz(f.ungerade) < Luminanz(f.text);

    // The even blocks: the scheme's mid colour where digits stay readable on it and it stands
    // apart from the light blocks, else a shade between base and text that does both.
    f.gerade = palette.color(QPalette::Active, QPalette::Mid);
    if (Kontrast(f.text, f.gerade) < kText || Kontrast(f.gerade, f.ungerade) < kBloecke) {
        for (double t = 0.08; t <= 0.5; t += 0.02) {
            f.gerade = mix(f.ungerade, f.text, t);
            if (Kontrast(f.gerade, f.ungerade) >= kBloecke) {
                break;
            }
        }
    }

    if (!dark) {
        // Black and a clearly blue given (#0000A0 and darker) both need 4.5:1 on a clash
        // cell: its red is lightened to that luminance. Pure red is too dark for blue.
        const double needed = kText * (Luminanz(QColor(0, 0, 0xA0)) + 0.05) - 0.05;
        QColor red = QColor(255, 0, 0).toHsl();
        for (int l = red.lightness(); l < 255 && Luminanz(red) < needed; ++l) {
            red = QColor::fromHsl(0, 255, l + 1);
        }
        f.rot = readable(red.toRgb(), { f.text }, false);
        f.vorgabe = readable(QColor(0, 0, 255), { f.ungerade, f.gerade, f.rot }, true);
    } else {
        // A dark red under light digits; givens in the scheme's own blue, lightened.
        f.rot = readable(QColor(0x99, 0, 0), { f.text }, true);
        QColor link = palette.color(QPalette::Active, QPalette::Link);
        if (link.hslSaturation() < 60) {
            link = QColor(0x2A, 0x82, 0xDA);
        }
        f.vorgabe = readable(link, { f.ungerade, f.gerade, f.rot }, false);
    }
    return f;
}

} // namespace vorlik
