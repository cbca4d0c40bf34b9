// A screen reader that attaches while a game is under way hears the very next change on the
// focused cell, and the board reports it to the bridge.

#include "support/window_fixture.h"

#include "board/spielfeld.h"
#include "board/spielfeldaccessible.h"
#include "widgets/taction.h"
#include "widgets/tansage.h"

#include <QAccessible>

namespace vorlik::testing {
namespace {

class LateReaderTest : public WindowTest
{
protected:
    void TearDown() override
    {
        QAccessible::setActive(false);
        WindowTest::TearDown();
    }
};

TEST_F(LateReaderTest, FirstChangeAfterTheReaderAttachesIsSaid)
{
    ASSERT_FALSE(widgets::LeserHoertZu()) << "the test starts without a reader";
    w->act_Spiel_Neu->Execute();
    w->cbo_Schwierigkeit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cbo_Schwierigkeit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->p_Mitte);
    // The game runs for a while without a reader: the cursor walks to the first empty cell.
    int I = 1, J = 1;
    while (!zahl(I, J)->Caption().isEmpty()) {
        QTest::keyClick(w->p_Mitte, J < 9 ? Qt::Key_Right : Qt::Key_Down);
        if (J == 9) {
            QTest::keyClick(w->p_Mitte, Qt::Key_Home);
        }
        I = w->p_Mitte->AktZeile();
        J = w->p_Mitte->AktSpalte();
    }
    QCoreApplication::processEvents();
    const QString before = widgets::LetzteAnsage();

    // Now the reader attaches (the desktop switches accessibility on), and the player writes.
    QAccessible::setActive(true);
    ASSERT_TRUE(widgets::LeserHoertZu());
    QTest::keyClick(w->p_Mitte, Qt::Key_7);
    QCoreApplication::processEvents();
    EXPECT_EQ(zahl(I, J)->Caption(), QStringLiteral("7"));
    EXPECT_EQ(widgets::LetzteAnsage().toStdString(), "7")
        << "said before: " << before.toStdString();

    QTest::keyClick(w->p_Mitte, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widgets::LetzteAnsage().startsWith(QStringLiteral("leer, Hilfszahlen")))
        << widgets::LetzteAnsage().toStdString();
}

} // namespace
} // namespace vorlik::testing
