// The board's panel tree, its tables, its set-up operations and the mouse on cells and marks,
// driven through the main window with real mouse events.

#include "support/window_fixture.h"

#include "widgets/tcontrol.h"

#include <QFont>

namespace vorlik::testing {
namespace {

using widgets::clBlue;
using widgets::clBtnShadow;
using widgets::clRed;
using widgets::clWindow;
using widgets::clWindowText;
using widgets::ControlCount;
using widgets::Controls;
using widgets::TBevelCut;

using BoardTest = WindowTest;

// The expected tree is one board, 9 blocks, 81 cells and 10 panels in each cell: 1 + 9 + 81 + 810
// = 901. findChildren leaves out the board itself, hence the + 1 below.
TEST_F(BoardTest, TreeHasNamesGeometryAndChildOrder)
{
    TPanel* mitte = w->p_Mitte;
    ASSERT_EQ(ControlCount(mitte), 9);
    EXPECT_EQ(mitte->findChildren<TPanel*>().size() + 1, 901u);
    // Last part of the child names in the order Controls returns them. The middle row runs 4, 5, 6
    // while the outer rows run backwards, so the order is spelled out rather than computed. The
    // value panel, 0, comes last, after the nine marks.
    const QStringList order { "9", "8", "7", "4", "5", "6", "3", "2", "1", "0" };
    for (int b = 1; b <= 9; ++b) {
        SCOPED_TRACE(b);
        QWidget* block = Controls(mitte, b - 1);
        EXPECT_EQ(block->objectName(), QStringLiteral("p_%1").arg(b));
        // Blocks are numbered row by row: block 6 has column (6 - 1) % 3 = 2 and row (6 - 1) / 3 =
        // 1, so it starts at (310, 155).
        EXPECT_EQ(block->geometry(), QRect(155 * ((b - 1) % 3), 155 * ((b - 1) / 3), 155, 155));
        ASSERT_EQ(ControlCount(block), 9);
        for (int c = 1; c <= 9; ++c) {
            // Only direct children are searched, so a cell that hangs under the wrong parent is
            // not found. The cast gives null for a missing panel and for one of another type, and
            // the assertion below stops on both.
            auto* cell = dynamic_cast<TPanel*>(block->findChild<QWidget*>(
                QStringLiteral("p_%1_%2").arg(b).arg(c), Qt::FindDirectChildrenOnly));
            ASSERT_NE(cell, nullptr);
            // Cells are 55 wide but stand 50 apart, so neighbours overlap by 5 pixels. Three of
            // them span 2 * 50 + 55 = 155, exactly the width of a block.
            EXPECT_EQ(cell->geometry(), QRect(50 * ((c - 1) % 3), 50 * ((c - 1) / 3), 55, 55));
            EXPECT_EQ(cell->BevelOuter(), TBevelCut::bvRaised);
            EXPECT_EQ(cell->BorderWidth(), 3);
            EXPECT_EQ(cell->BevelInner(), TBevelCut::bvLowered);
            // The bevels and the border of 3 take 5 pixels on each side: 55 - 2 * 5 = 45.
            EXPECT_EQ(cell->ClientRect(), QRect(5, 5, 45, 45));
            ASSERT_EQ(ControlCount(cell), 10);
            for (int i = 0; i < 10; ++i) {
                auto* child = dynamic_cast<TPanel*>(Controls(cell, i));
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->Name(), cell->Name() + QLatin1Char('_') + order[i]);
                const int k = order[i].toInt();
                if (k == 0) {
                    // The value panel fills the cell's whole client area, the same 45 by 45 that
                    // the nine marks of 15 by 15 share. The marks can therefore be seen only while
                    // the value panel is hidden.
                    EXPECT_EQ(child->geometry(), QRect(5, 5, 45, 45));
                    EXPECT_EQ(child->Font().pixelSize(), 35);
                    EXPECT_FALSE(child->Font().bold());
                } else {
                    EXPECT_EQ(child->Tag(), k);
                    // Mark 6 has column 2 and row 1, so it lies at (5 + 30, 5 + 15) = (35, 20).
                    EXPECT_EQ(child->geometry(),
                        QRect(5 + 15 * ((k - 1) % 3), 5 + 15 * ((k - 1) / 3), 15, 15));
                    EXPECT_EQ(child->Font().pixelSize(), 11);
                    EXPECT_TRUE(child->Font().bold());
                    EXPECT_EQ(child->FontColor(), clWindowText);
                }
                EXPECT_EQ(child->Color(), b % 2 ? clWindow : clBtnShadow);
            }
        }
    }
}

TEST_F(BoardTest, PanelTablesMapRowsAndColumnsToValuePanels)
{
    // Names give block and place in the block, the tables take row and column. Row 2, column 5 is
    // the centre of block 2, hence p_2_5_0.
    const struct
    {
        int I, J;
        const char* name;
    } cases[] = { { 1, 1, "p_1_1_0" }, { 1, 4, "p_2_1_0" }, { 2, 5, "p_2_5_0" },
        { 4, 1, "p_4_1_0" }, { 5, 5, "p_5_5_0" }, { 9, 9, "p_9_9_0" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w->HorzPanel[c.I][c.J]->Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(w->VertPanel[c.J][c.I], w->HorzPanel[c.I][c.J]);
    }
    // VertPanel takes the column first. These two literal names would catch swapped indexes even
    // if both tables were swapped together, which the comparison in the loop cannot.
    EXPECT_EQ(w->VertPanel[4][1]->Name(), QStringLiteral("p_2_1_0"));
    EXPECT_EQ(w->VertPanel[1][4]->Name(), QStringLiteral("p_4_1_0"));
    // A set drops duplicates, so 81 entries prove that no panel appears twice in HorzPanel, and
    // equal sets prove that VertPanel holds the same panels.
    QSet<TPanel*> horz, vert;
    for (int p = 0; p < 81; ++p) {
        horz.insert(w->HorzPanel.at(static_cast<std::size_t>(p)));
        vert.insert(w->VertPanel.at(static_cast<std::size_t>(p)));
    }
    EXPECT_EQ(horz.size(), 81);
    EXPECT_EQ(vert, horz);
}

TEST_F(BoardTest, IndexLeadsFromEveryPanelToItsPlaceAndBack)
{
    const TBrettIndex& index = w->p_Mitte->Index();
    for (int b = 1; b <= 9; ++b) {
        TPanel* block = panel(QStringLiteral("p_%1").arg(b));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(index.Wabe(b), block);
        EXPECT_EQ(index.Ort(block).art, TFeldArt::Wabe);
        EXPECT_EQ(index.Ort(block).b, b);
        // A block belongs to no single row, so its row stays 0.
        EXPECT_EQ(index.Ort(block).I, 0);
        for (int c = 1; c <= 9; ++c) {
            // Worked for p_6_8: I = 3 * (5 / 3) + 7 / 3 + 1 = 6 and J = 3 * (5 % 3) + 7 % 3 + 1 =
            // 8.
            const int I = 3 * ((b - 1) / 3) + (c - 1) / 3 + 1;
            const int J = 3 * ((b - 1) % 3) + (c - 1) % 3 + 1;
            const QString cellName = QStringLiteral("p_%1_%2").arg(b).arg(c);
            SCOPED_TRACE(cellName.toStdString());
            const struct
            {
                TPanel* byIndex;
                QString name;
                TFeldArt art;
                int k;
            } panels[] = { { index.Zelle(I, J), cellName, TFeldArt::Zelle, 0 },
                { index.Zahl(I, J), cellName + QStringLiteral("_0"), TFeldArt::Zahl, 0 },
                { index.Hilfszahl(I, J, 1), cellName + QStringLiteral("_1"), TFeldArt::Hilfszahl,
                    1 },
                { index.Hilfszahl(I, J, 5), cellName + QStringLiteral("_5"), TFeldArt::Hilfszahl,
                    5 },
                { index.Hilfszahl(I, J, 9), cellName + QStringLiteral("_9"), TFeldArt::Hilfszahl,
                    9 } };
            for (const auto& p : panels) {
                SCOPED_TRACE(p.name.toStdString());
                EXPECT_EQ(p.byIndex, panel(p.name));
                const TFeldOrt ort = index.Ort(p.byIndex);
                EXPECT_EQ(ort.art, p.art);
                EXPECT_EQ(ort.b, b);
                EXPECT_EQ(std::pair(ort.I, ort.J), std::pair(I, J));
                EXPECT_EQ(ort.k, p.k);
                // The cell panel, its value panel and its marks must all lead to the same row and
                // column, so a hit on any of them identifies the cell.
                EXPECT_EQ(w->p_Mitte->ZelleVon(p.byIndex), std::pair(I, J));
            }
            EXPECT_EQ(index.Zahl(I, J), zahl(I, J));
            EXPECT_EQ(TBrettIndex::Blockfarbe(I, J), b % 2 ? clWindow : clBtnShadow);
        }
    }
    // The board itself, a place off the board and a panel of the window are no cells.
    EXPECT_EQ(w->p_Mitte->ZelleVon(w->p_Mitte), std::pair(0, 0));
    EXPECT_EQ(w->p_Mitte->ZelleVon(w->lbl_Pruefergebnis), std::pair(0, 0));
    EXPECT_EQ(index.Zahl(0, 1), nullptr);
    EXPECT_EQ(index.Hilfszahl(1, 1, 10), nullptr);
}

TEST_F(BoardTest, StartsAsEmptyEditableBoard)
{
    EXPECT_EQ(w->lbl_Pruefergebnis->Caption(), QString());
    EXPECT_EQ(w->cbo_Schwierigkeit->currentText(), QStringLiteral("mittel"));
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* z = zahl(I, J);
            EXPECT_EQ(z->Caption(), QString());
            EXPECT_TRUE(z->Visible());
            EXPECT_TRUE(z->Enabled());
            EXPECT_EQ(z->FontColor(), clBlue);
            // The double-click handler is what makes a cell editable; a given has an empty one.
            EXPECT_EQ(z->OnDblClick, w->ZahlPanelDblClickHandler());
            EXPECT_EQ(z->Color(), blockOf(I, J) % 2 ? clWindow : clBtnShadow);
        }
    }
}

TEST_F(BoardTest, SetUpOperationsResetWhatTheySayAndNothingElse)
{
    // An open cell with a struck mark, a red closed cell with a digit in window-text colour.
    doubleClick(zahl(1, 1));
    // A single click strikes the mark, which shows as an empty caption.
    click(mark(1, 1, 5));
    ASSERT_EQ(mark(1, 1, 5)->Caption(), QString());
    zahl(2, 2)->SetCaption(QStringLiteral("7"));
    zahl(2, 2)->SetColor(clRed);
    zahl(2, 2)->SetFontColor(clWindowText);

    w->SetStartFarben();
    EXPECT_FALSE(zahl(1, 1)->Visible()) << "an open cell stays open";
    EXPECT_EQ(zahl(2, 2)->Color(), clWindow);
    EXPECT_EQ(zahl(2, 2)->FontColor(), clWindowText);
    EXPECT_EQ(mark(1, 1, 5)->Caption(), QString());

    // SetStartFarben has just reset this colour. It must be red again, or the check after
    // InitHilfszahlen could not tell a kept colour from a reset one.
    zahl(2, 2)->SetColor(clRed);
    w->InitHilfszahlen();
    EXPECT_TRUE(zahl(1, 1)->Visible()) << "every cell is closed again";
    EXPECT_EQ(mark(1, 1, 5)->Caption(), QStringLiteral("5"));
    EXPECT_EQ(zahl(2, 2)->Caption(), QStringLiteral("7"));
    EXPECT_EQ(zahl(2, 2)->Color(), clRed) << "the value panels keep their colours";

    // An empty handler turns the cell into a given, so InitFelder has something to restore.
    zahl(2, 2)->OnDblClick = {};
    w->lbl_Pruefergebnis->SetCaption(QStringLiteral("Fertig."));
    w->InitFelder();
    EXPECT_EQ(zahl(2, 2)->Caption(), QString());
    EXPECT_EQ(zahl(2, 2)->FontColor(), clBlue);
    EXPECT_EQ(zahl(2, 2)->Color(), clWindow);
    EXPECT_EQ(zahl(2, 2)->OnDblClick, w->ZahlPanelDblClickHandler()) << "a former given opens";
    EXPECT_EQ(w->lbl_Pruefergebnis->Caption(), QString());
}

TEST_F(BoardTest, DoubleClickOpensAndErasesAClosedCell)
{
    zahl(3, 7)->SetCaption(QStringLiteral("4"));
    doubleClick(zahl(3, 7));
    EXPECT_FALSE(zahl(3, 7)->Visible());
    EXPECT_EQ(zahl(3, 7)->Caption(), QString());
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(mark(3, 7, k)->isVisible());
        EXPECT_EQ(mark(3, 7, k)->Caption(), QString::number(k));
    }
}

TEST_F(BoardTest, ClickTogglesAMarkAndMarksSurviveClosing)
{
    doubleClick(zahl(5, 5));
    click(mark(5, 5, 3));
    EXPECT_EQ(mark(5, 5, 3)->Caption(), QString());
    // Two single clicks strike the mark and bring it back. They must not count as a double click,
    // which would commit the 4 and close the cell.
    click(mark(5, 5, 4));
    click(mark(5, 5, 4));
    EXPECT_EQ(mark(5, 5, 4)->Caption(), QStringLiteral("4"));

    doubleClick(mark(5, 5, 9)); // commit closes the cell
    doubleClick(zahl(5, 5)); // reopen: the marks are as they were
    EXPECT_EQ(mark(5, 5, 3)->Caption(), QString());
    EXPECT_EQ(mark(5, 5, 4)->Caption(), QStringLiteral("4"));
}

TEST_F(BoardTest, DoubleClickOnAMarkCommitsItsDigit)
{
    // In Qt a double click begins with an ordinary press and release, which may toggle the mark
    // first. Whether it was struck or not, the digit must be committed and the mark must end up
    // shown.
    for (const bool struckBefore : { false, true }) {
        SCOPED_TRACE(struckBefore);
        // Both colours are set in each round because the commit of the first round clears the red
        // of this cell.
        zahl(8, 2)->SetColor(clRed);
        zahl(8, 3)->SetColor(clRed); // the partner in a clash
        // In the second round the cell still holds the 6 of the first; opening erases it.
        doubleClick(zahl(8, 2));
        if (struckBefore) {
            click(mark(8, 2, 6));
            ASSERT_EQ(mark(8, 2, 6)->Caption(), QString());
        }
        doubleClick(mark(8, 2, 6));
        EXPECT_TRUE(zahl(8, 2)->Visible());
        EXPECT_EQ(zahl(8, 2)->Caption(), QStringLiteral("6"));
        EXPECT_EQ(mark(8, 2, 6)->Caption(), QStringLiteral("6"));
        EXPECT_EQ(zahl(8, 2)->Color(), clWindow) << "block 7 is light";
        EXPECT_EQ(zahl(8, 2)->FontColor(), clBlue) << "the commit keeps the font colour";
        EXPECT_EQ(zahl(8, 3)->Color(), clRed) << "only the committed cell loses its mark";
    }
}

TEST_F(BoardTest, GivenDoesNotOpenAndSeveralCellsOpenAtOnce)
{
    zahl(1, 2)->SetCaption(QStringLiteral("8"));
    zahl(1, 2)->OnDblClick = {};
    doubleClick(zahl(1, 2));
    EXPECT_TRUE(zahl(1, 2)->Visible());
    EXPECT_EQ(zahl(1, 2)->Caption(), QStringLiteral("8"));

    // These cells lie in different blocks, 5 and 6, and neither opening may close the other.
    doubleClick(zahl(4, 4));
    doubleClick(zahl(6, 9));
    EXPECT_FALSE(zahl(4, 4)->Visible());
    EXPECT_FALSE(zahl(6, 9)->Visible());
    doubleClick(mark(6, 9, 2));
    EXPECT_FALSE(zahl(4, 4)->Visible()) << "committing in one cell leaves the other open";
    EXPECT_EQ(zahl(6, 9)->Caption(), QStringLiteral("2"));
}

TEST_F(BoardTest, KeysAndClicksOutsideCellsChangeNothing)
{
    const QString before = boardLine();
    // The keys go to the window itself, not to p_Mitte, where a digit key would write into the
    // cell at the cursor.
    QTest::keyClicks(w.get(), QStringLiteral("123456789"));
    QTest::keyClick(w.get(), Qt::Key_5);
    // The blocks end at 3 * 155 = 465, so this point lies just beyond the last one in both
    // directions.
    QTest::mouseDClick(w->p_Mitte, Qt::LeftButton, {}, QPoint(466, 468)); // strip of the board
    // The frame of a cell: its top-left corner lies outside its value panel.
    QTest::mouseDClick(panel(QStringLiteral("p_1_1")), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(boardLine(), before);
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            // An empty cell that opened would still have an empty caption, so captions alone would
            // not reveal it; visibility is checked separately.
            EXPECT_TRUE(zahl(I, J)->Visible());
        }
    }
}

} // namespace
} // namespace vorlik::testing
