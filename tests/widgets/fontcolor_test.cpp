// A label's and a button's font colour follows the desktop's scheme: switched from light to dark
// and back while the window is open, a colour of the scheme (window text) is the scheme's new
// one, and a plain colour stays what it was set to.

#include "widgets/tcolor.h"
#include "widgets/tstdctrls.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vorlik::widgets {
namespace {

QPalette light()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark scheme as desktops set it: light text on dark ground in every role the controls read.
QPalette dark()
{
    QPalette p = light();
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(238, 238, 238));
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::Text, QColor(250, 250, 250));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return p;
}

// Switches the application palette from inside the running event loop, where a desktop's switch
// of scheme arrives: Qt tells the widgets of a new palette only while the application runs.
void switchScheme(const QPalette& scheme)
{
    QTimer::singleShot(0, [&scheme] {
        QApplication::setPalette(scheme);
        // The widgets hear of it through posted events: the loop ends after them.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    });
    QCoreApplication::exec();
}

struct Case
{
    const char* what;
    TColor font;
    QPalette::ColorRole role; // the role the control paints its text in
    std::function<QWidget*(QWidget*, TColor)> make;
};

QWidget* makeLabel(QWidget* parent, TColor font)
{
    auto* label = new TLabel(parent, QStringLiteral("lbl"));
    label->SetCaption(QStringLiteral("Leider falsch!"));
    label->SetFontColor(font);
    return label;
}

QWidget* makeButton(QWidget* parent, TColor font)
{
    auto* button = new TBitBtn(parent, QStringLiteral("btn"));
    button->setText(QStringLiteral("Wiederholen"));
    button->SetFontColor(font);
    return button;
}

class FontColorTest : public ::testing::Test
{
protected:
    void SetUp() override { m_before = QApplication::palette(); }
    void TearDown() override { switchScheme(m_before); }

private:
    QPalette m_before;
};

TEST_F(FontColorTest, FollowsTheSchemeFromLightToDarkAndBack)
{
    const Case cases[] = {
        { "status line in window text", clWindowText, QPalette::WindowText, makeLabel },
        { "button in window text", clWindowText, QPalette::ButtonText, makeButton },
        { "label in red", clRed, QPalette::WindowText, makeLabel },
        { "button in blue", clBlue, QPalette::ButtonText, makeButton },
    };
    const std::pair<const char*, QPalette> schemes[]
        = { { "light", light() }, { "dark", dark() }, { "light again", light() } };
    for (const Case& c : cases) {
        switchScheme(light());
        QWidget window;
        QWidget* control = c.make(&window, c.font);
        window.show();
        for (const auto& [name, scheme] : schemes) {
            switchScheme(scheme);
            // A colour of the scheme is read from the application's palette, as the board does.
            const QColor expected = ColorToQColor(c.font);
            for (const QPalette::ColorGroup group :
                { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
                EXPECT_EQ(control->palette().color(group, c.role).name().toStdString(),
                    expected.name().toStdString())
                    << c.what << " in the " << name << " scheme, colour group " << group;
            }
        }
        // The scheme's other colours stay the scheme's.
        EXPECT_EQ(control->palette().color(QPalette::Window).name().toStdString(),
            light().color(QPalette::Window).name().toStdString())
            << c.what;
    }
}

} // namespace
} // namespace vorlik::widgets
