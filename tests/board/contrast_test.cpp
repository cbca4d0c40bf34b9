// Digits stay readable in light and dark desktop schemes: contrast measured from the pixels of
// the painted window, for givens, the player's digits, marks and red clash cells.

#include "support/window_fixture.h"

#include "board/spielfarben.h"

#include <QStyle>
#include <QStyleFactory>

namespace vorlik::testing {
namespace {

using widgets::clBlue;
using widgets::clRed;
using widgets::clWindowText;

QPalette fusionLight()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The dark palette Fusion applications commonly set on top of Fusion's own.
QPalette fusionDark()
{
    QPalette p = fusionLight();
    const QColor dark(53, 53, 53);
    p.setColor(QPalette::Window, dark);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, dark);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// qt6ct's "darker" scheme (colors/darker.conf, active colours in qt6ct's role order).
QPalette qt6ctDarker()
{
    const char* colours[] = { "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947",
        "#ffffff", "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff" };
    const QPalette::ColorRole roles[] = { QPalette::WindowText, QPalette::Button, QPalette::Light,
        QPalette::Midlight, QPalette::Dark, QPalette::Mid, QPalette::Text, QPalette::BrightText,
        QPalette::ButtonText, QPalette::Base, QPalette::Window, QPalette::Shadow,
        QPalette::Highlight, QPalette::HighlightedText, QPalette::Link, QPalette::LinkVisited,
        QPalette::AlternateBase, QPalette::NoRole, QPalette::ToolTipBase, QPalette::ToolTipText };
    QPalette p = fusionLight();
    for (std::size_t i = 0; i < std::size(roles); ++i) {
        p.setColor(roles[i], QColor(QString::fromLatin1(colours[i])));
    }
    return p;
}

class ContrastTest : public WindowTest
{
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        QApplication::setPalette(fusionLight());
    }

    // The background and the digit's colour of a panel, read from the window's pixels: the
    // background at the panel's corner, the digit as the pixel that differs most from it.
    std::pair<QColor, QColor> measure(const QImage& shot, QWidget* panel) const
    {
        const QRect r(panel->mapTo(w.get(), QPoint(0, 0)), panel->size());
        const QColor background = shot.pixelColor(r.topLeft() + QPoint(1, 1));
        QColor ink = background;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (Kontrast(c, background) > Kontrast(ink, background)) {
                    ink = c;
                }
            }
        }
        return { background, ink };
    }
};

TEST_F(ContrastTest, DigitsMarksAndClashesReachFourAndAHalfToOneInEveryScheme)
{
    const struct
    {
        const char* name;
        QPalette palette;
        bool light;
    } schemes[] = { { "Fusion light", fusionLight(), true }, { "Fusion dark", fusionDark(), false },
        { "qt6ct darker", qt6ctDarker(), false } };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        QApplication::setPalette(scheme.palette);
        // Givens in block 1 (light) and block 2 (grey), entries beside them, a red given and a
        // red entry, an open cell in each kind of block.
        w->InitFelder();
        w->InitHilfszahlen();
        const struct
        {
            int I, J;
            const char* digit;
            widgets::TColor font;
            bool red;
        } cells[] = { { 1, 1, "5", clBlue, false }, { 1, 4, "8", clBlue, false },
            { 1, 2, "3", clWindowText, false }, { 1, 5, "6", clWindowText, false },
            { 2, 1, "9", clBlue, true }, { 2, 4, "7", clWindowText, true },
            { 5, 5, "1", clBlue, true }, { 4, 1, "2", clWindowText, true } };
        for (const auto& c : cells) {
            zahl(c.I, c.J)->SetCaption(QString::fromLatin1(c.digit));
            zahl(c.I, c.J)->SetFontColor(c.font);
            if (c.red) {
                zahl(c.I, c.J)->SetColor(clRed);
            }
        }
        doubleClick(zahl(3, 3));
        doubleClick(zahl(3, 6));
        const QImage shot = w->grab().toImage();

        for (const auto& c : cells) {
            SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(c.I).arg(c.J).toStdString());
            const auto [background, ink] = measure(shot, zahl(c.I, c.J));
            EXPECT_GE(Kontrast(ink, background), 4.5)
                << ink.name().toStdString() << " on " << background.name().toStdString();
            if (c.red) {
                EXPECT_GT(background.red(), 2 * std::max(background.green(), background.blue()))
                    << "a clash stays red: " << background.name().toStdString();
            }
            if (c.font == clBlue) {
                EXPECT_GT(ink.blue(), std::max(ink.red(), ink.green()) + 40)
                    << "a given stays blue: " << ink.name().toStdString();
            }
        }
        for (const auto& [I, J] : { std::pair { 3, 3 }, std::pair { 3, 6 } }) {
            for (int k = 1; k <= 9; ++k) {
                SCOPED_TRACE(QStringLiteral("mark %1 of %2,%3").arg(k).arg(I).arg(J).toStdString());
                const auto [background, ink] = measure(shot, mark(I, J, k));
                EXPECT_GE(Kontrast(ink, background), 4.5);
            }
        }
        // The two block colours stay apart, and light schemes keep light corner blocks.
        const QColor odd = measure(shot, mark(3, 3, 1)).first;
        const QColor even = measure(shot, mark(3, 6, 1)).first;
        EXPECT_GE(Kontrast(odd, even), 1.2)
            << odd.name().toStdString() << " " << even.name().toStdString();
        EXPECT_EQ(Luminanz(odd) > Luminanz(even), scheme.light);
    }
}

} // namespace
} // namespace vorlik::testing
