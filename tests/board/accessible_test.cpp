// What a screen reader finds of the board: the table "Spielfeld", its 81 cells named by what
// they show and described by their place and state, and the focused cell.

#include "support/window_fixture.h"

#include "board/spielfeld.h"
#include "widgets/taction.h"

#include <QAccessible>

namespace vorlik::testing {
namespace {

class AccessibleBoardTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        table = QAccessible::queryAccessibleInterface(w->p_Mitte);
        ASSERT_NE(table, nullptr);
    }
    QAccessibleInterface* cell(int I, int J) const { return table->child(9 * (I - 1) + J - 1); }
    QString name(int I, int J) const { return cell(I, J)->text(QAccessible::Name); }
    QString description(int I, int J) const { return cell(I, J)->text(QAccessible::Description); }
    // The description of row I, column J with the states that follow its place.
    static QString placed(int I, int J, const QString& states = QString())
    {
        const QString place = QStringLiteral("Zeile %1, Spalte %2").arg(I).arg(J);
        return states.isEmpty() ? place : place + QStringLiteral(", ") + states;
    }

    QAccessibleInterface* table = nullptr;
};

TEST_F(AccessibleBoardTest, BoardIsATableOf81NamedCellsAndNothingElse)
{
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Spielfeld"));
    ASSERT_EQ(table->childCount(), 81);
    // No table interface for readers: with it, Orca reads a whole row at each change of row.
    // Each cell still knows its row and column.
    EXPECT_EQ(table->tableInterface(), nullptr);
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(I).arg(J).toStdString());
            QAccessibleInterface* c = cell(I, J);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->role(), QAccessible::Cell);
            EXPECT_EQ(c->text(QAccessible::Name), QStringLiteral("leer"));
            EXPECT_EQ(c->text(QAccessible::Description),
                QStringLiteral("Zeile %1, Spalte %2").arg(I).arg(J));
            EXPECT_EQ(c->childCount(), 0) << "the panels inside a cell are no objects";
            EXPECT_EQ(c->parent(), table);
            EXPECT_EQ(table->indexOfChild(c), 9 * (I - 1) + J - 1);
            ASSERT_NE(c->tableCellInterface(), nullptr);
            EXPECT_EQ(c->tableCellInterface()->rowIndex(), I - 1);
            EXPECT_EQ(c->tableCellInterface()->columnIndex(), J - 1);
            EXPECT_EQ(c->rect().center(), zahl(I, J)->mapToGlobal(zahl(I, J)->rect().center()));
            EXPECT_EQ(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
        }
    }
    // The window's tree holds the board once, and no panel of it beside the table.
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(w->ClientArea());
    ASSERT_NE(client, nullptr);
    int boards = 0;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        boards += child == table;
        EXPECT_TRUE(child->role() != QAccessible::Client
            || !child->text(QAccessible::Name).isEmpty() || child->childCount() > 0)
            << "no anonymous leaf beside the board: " << i;
    }
    EXPECT_EQ(boards, 1);
}

TEST_F(AccessibleBoardTest, NamesAndDescriptionsFollowTheBoardAfterNewGameCheckAndSolve)
{
    w->act_Spiel_Neu->Execute();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const QString digit = zahl(I, J)->Caption();
            EXPECT_EQ(name(I, J), digit.isEmpty() ? QStringLiteral("leer") : digit);
            EXPECT_EQ(description(I, J),
                placed(I, J, digit.isEmpty() ? QString() : QStringLiteral("vorgegeben")));
            EXPECT_EQ(cell(I, J)->state().readOnly, !digit.isEmpty());
        }
    }

    // A clash the check marks red: an empty cell gets the digit of a given in its row (some
    // rows have no given).
    int I = 1, J = 0, G = 0;
    for (; I <= 9; ++I) {
        J = G = 0;
        for (int c = 1; c <= 9; ++c) {
            (w->p_Mitte->IstVorgabe(I, c) ? G : J) = c;
        }
        if (J != 0 && G != 0) {
            break;
        }
    }
    ASSERT_LE(I, 9);
    const QString givenDigit = zahl(I, G)->Caption();
    doubleClick(zahl(I, J));
    doubleClick(mark(I, J, givenDigit.toInt()));
    w->act_Pruefen->Execute();
    EXPECT_EQ(name(I, J), givenDigit);
    EXPECT_EQ(description(I, J), placed(I, J, QStringLiteral("rot markiert")));
    EXPECT_EQ(description(I, G), placed(I, G, QStringLiteral("vorgegeben, rot markiert")));

    // An open cell tells the marks it shows.
    doubleClick(zahl(I, J));
    click(mark(I, J, 4));
    click(mark(I, J, 7));
    EXPECT_EQ(name(I, J), QStringLiteral("leer"));
    EXPECT_EQ(description(I, J), placed(I, J, QStringLiteral("Hilfszahlen 1 2 3 5 6 8 9")));

    // A board that contradicts itself: the cells the solver could not fill show an X.
    w->act_Felder_Leeren->Execute();
    for (int c = 1; c <= 8; ++c) {
        doubleClick(zahl(1, c));
        doubleClick(mark(1, c, c));
    }
    doubleClick(zahl(2, 9));
    doubleClick(mark(2, 9, 9));
    w->act_Aufloesen->Execute();
    EXPECT_EQ(name(1, 9), zahl(1, 9)->Caption());
    EXPECT_EQ(name(1, 9), QStringLiteral("X"));
}

// The events themselves need a platform with a screen reader bridge; the end-to-end tests
// listen to them on the accessibility bus. Here: the state the bridge reports with them.
TEST_F(AccessibleBoardTest, FocusedCellFollowsTheCursor)
{
    EXPECT_EQ(table->focusChild(), nullptr);
    w->cbo_Schwierigkeit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cbo_Schwierigkeit, Qt::Key_Tab);
    EXPECT_TRUE(cell(1, 1)->state().focused);
    EXPECT_TRUE(cell(1, 1)->state().focusable);
    EXPECT_EQ(table->focusChild(), cell(1, 1));

    QTest::keyClick(w->p_Mitte, Qt::Key_Right);
    EXPECT_FALSE(cell(1, 1)->state().focused);
    EXPECT_TRUE(cell(1, 2)->state().focused);
    EXPECT_EQ(table->focusChild(), cell(1, 2));
    QTest::keyClick(w->p_Mitte, Qt::Key_4);
    EXPECT_EQ(name(1, 2), QStringLiteral("4"));
    EXPECT_EQ(description(1, 2), placed(1, 2));

    QTest::keyClick(w->p_Mitte, Qt::Key_Tab);
    EXPECT_FALSE(cell(1, 2)->state().focused) << "the board lost the focus";
    EXPECT_EQ(table->focusChild(), nullptr);
}

} // namespace
} // namespace vorlik::testing
