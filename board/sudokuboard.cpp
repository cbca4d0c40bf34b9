/*
 * Builds the board as nested panels (block, cell, then nine marks and a value panel), finds them
 * again by name and runs the player's clicks and the check on them. The panels themselves hold the
 * game: captions are the digits and marks, and a hidden value panel means an open cell. A
 * double-click on a value panel opens the cell; one on a mark writes its digit and closes it.
 * CreateBoard has to run before Init, and Init before anything that reads HorzPanel, such as
 * InitFelder or PruefeSudoku.
 */
#include "board/sudokuboard.h"

#include "board/feldpanel.h"
#include "engine/sudoku_engine.h"
#include "widgets/tform.h"
#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

#include <QFont>

namespace vorlik {

using widgets::clBlue;
using widgets::clBtnShadow;
using widgets::clWindow;
using widgets::clWindowText;
using widgets::TBevelCut;
using widgets::TNotifyEvent;

namespace {
// A sans-serif with the given character height in pixels.
QFont boardFont(int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Sans Serif") });
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels, because the panels have fixed pixel sizes and the digits must fit them.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A negative c or k is left out, while k = 0 is the value panel: (5) gives p_5, (5, 3) p_5_3 and
// (5, 3, 0) p_5_3_0. Other code reads these names by character position, so each number must stay
// a single digit.
QString boardName(int b, int c = -1, int k = -1)
{
    QString name = QStringLiteral("p_%1").arg(b);
    if (c >= 0) {
        name += QStringLiteral("_%1").arg(c);
    }
    if (k >= 0) {
        name += QStringLiteral("_%1").arg(k);
    }
    return name;
}

TPanel* asPanel(TObject* object)
{
    // Gives null for a sender that is no TPanel; the handlers below then do nothing.
    return dynamic_cast<TPanel*>(object);
}

// Inside a cell the marks come first, in this order, and the ZahlPanel last, so the
// ZahlPanel lies above them.
constexpr std::array<int, 9> kCandidateOrder { 9, 8, 7, 4, 5, 6, 3, 2, 1 };
} // namespace

TSudokuBoard::TSudokuBoard(widgets::TForm& owner)
    : m_owner(owner)
{ }

TSpielfeld* TSudokuBoard::CreateBoard(QWidget* parent)
{
    const QFont digitFont = boardFont(35, false);
    const QFont candidateFont = boardFont(11, true);
    const TNotifyEvent onCandidateClick = TNotifyEvent::Bind<&TSudokuBoard::p_1_1_1Click>(this);
    const TNotifyEvent onCandidateDblClick
        = TNotifyEvent::Bind<&TSudokuBoard::p_1_1_1DblClick>(this);

    // The board keeps a reference to HorzPanel, which is still unfilled here; Init fills it later.
    p_Mitte = new TSpielfeld(parent, QStringLiteral("p_Mitte"), HorzPanel);
    p_Mitte->SetHelpContext(21);
    m_owner.InsertComponent(p_Mitte);
    for (int b = 1; b <= 9; ++b) {
        auto* block = new TFeldPanel(p_Mitte, boardName(b), *p_Mitte);
        // Blocks run row by row: b = 6 lands at x = 310, y = 155.
        block->SetBounds(155 * ((b - 1) % 3), 155 * ((b - 1) / 3), 155, 155);
        m_owner.InsertComponent(block);
        for (int c = 1; c <= 9; ++c) {
            auto* cell = new TFeldPanel(block, boardName(b, c), *p_Mitte);
            // Cells are 55 wide at a step of 50, so neighbours share a 5-pixel strip and three of
            // them fill the block: 50 + 50 + 55 = 155.
            cell->SetBounds(50 * ((c - 1) % 3), 50 * ((c - 1) / 3), 55, 55);
            cell->SetFrame(TBevelCut::bvRaised, 3, TBevelCut::bvLowered, 1);
            m_owner.InsertComponent(cell);
            for (int k : kCandidateOrder) {
                auto* mark = new TFeldPanel(cell, boardName(b, c, k), *p_Mitte);
                // The 3 by 3 marks cover 45 by 45 pixels from (5, 5), exactly the value panel's
                // area, so a visible value panel hides them all. Mark 6 sits at (35, 20).
                mark->SetBounds(5 + 15 * ((k - 1) % 3), 5 + 15 * ((k - 1) / 3), 15, 15);
                // The tag keeps the digit when the caption is emptied, so a struck mark can come
                // back.
                mark->SetTag(k);
                mark->SetFont(candidateFont);
                mark->SetFontColor(clWindowText);
                mark->SetCaption(QString::number(k));
                mark->OnClick = onCandidateClick;
                mark->OnDblClick = onCandidateDblClick;
                m_owner.InsertComponent(mark);
            }
            // No double-click handler yet: until InitFelder sets one, the board treats the cell as
            // a given.
            auto* zahl = new TFeldPanel(cell, boardName(b, c, 0), *p_Mitte);
            zahl->SetBounds(5, 5, 45, 45);
            zahl->SetFont(digitFont);
            m_owner.InsertComponent(zahl);
        }
    }
    // Must follow the loops: it hooks up the panels it finds at this moment, and one added later
    // would neither move the cursor nor be announced.
    p_Mitte->VerbindeZellen();
    return p_Mitte;
}

void TSudokuBoard::Init()
{
    // The vertical table is copied from the horizontal one, so this order matters.
    InitHorzArray();
    InitVertArray();
}

void TSudokuBoard::InitHorzArray()
{
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const int b = blockOf(I, J);
            const int c = cellOf(I, J);
            // Follows the names down one level at a time. The results are used unchecked, so the
            // whole panel tree must exist.
            auto* block = p_Mitte->findChild<QWidget*>(boardName(b), Qt::FindDirectChildrenOnly);
            auto* cell = block->findChild<QWidget*>(boardName(b, c), Qt::FindDirectChildrenOnly);
            HorzPanel[I][J]
                = cell->findChild<TPanel*>(boardName(b, c, 0), Qt::FindDirectChildrenOnly);
        }
    }
}

void TSudokuBoard::InitVertArray()
{
    for (int J = 1; J <= 9; ++J) {
        for (int I = 1; I <= 9; ++I) {
            // The same panels with the indices swapped: VertPanel[7][3] is HorzPanel[3][7].
            VertPanel[J][I] = HorzPanel[I][J];
        }
    }
}

TNotifyEvent TSudokuBoard::ZahlPanelDblClickHandler()
{
    return TNotifyEvent::Bind<&TSudokuBoard::p_1_1_0DblClick>(this);
}

widgets::TColor TSudokuBoard::BlockColorOf(const QString& name)
{
    // The third character is the block number. Odd blocks get clWindow and even ones clBtnShadow,
    // which makes a chequered board; p_4_2_0 is shaded.
    const int wabeNr = name.size() > 2 ? name.at(2).digitValue() : 0;
    return wabeNr % 2 == 1 ? clWindow : clBtnShadow;
}

void TSudokuBoard::InitHilfszahlen()
{
    for (int i = 0; i < widgets::ControlCount(p_Mitte); ++i) {
        QWidget* block = widgets::Controls(p_Mitte, i);
        for (int c = 0; c < widgets::ControlCount(block); ++c) {
            QWidget* cell = widgets::Controls(block, c);
            for (int k = 0; k < widgets::ControlCount(cell); ++k) {
                auto* child = asPanel(widgets::Controls(cell, k));
                if (!child) {
                    continue;
                }
                // Marks end in 1 to 9, so a final 0 singles out the value panel. Showing it closes
                // a cell that was left open.
                if (child->Name().endsWith(QLatin1Char('0'))) {
                    child->SetVisible(true);
                } else {
                    child->SetEnabled(true);
                    child->SetCaption(QString::number(child->Tag()));
                    // i counts from 0, so an even i means an odd block number; this agrees with
                    // BlockColorOf as long as the blocks are listed in the order they were
                    // created.
                    child->SetColor(i % 2 == 0 ? clWindow : clBtnShadow);
                }
            }
        }
    }
}

void TSudokuBoard::InitFelder()
{
    StatusLabel()->SetCaption(QString());
    InitHilfszahlen();
    const TNotifyEvent onDblClick = ZahlPanelDblClickHandler();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* zahl = HorzPanel[I][J];
            zahl->SetCaption(QString());
            zahl->SetFontColor(clBlue);
            zahl->SetEnabled(true);
            zahl->SetAlign(widgets::TAlign::alClient);
            // Setting the handler makes each cell editable again, including those that were givens
            // before.
            zahl->OnDblClick = onDblClick;
            zahl->SetColor(BlockColorOf(zahl->Name()));
        }
    }
}

void TSudokuBoard::SetStartFarben()
{
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* zahl = HorzPanel[I][J];
            // Removes the red of an earlier check; captions stay untouched.
            zahl->SetColor(BlockColorOf(zahl->Name()));
        }
    }
}

void TSudokuBoard::p_1_1_0DblClick(TObject* Sender)
{
    if (TPanel* zahl = asPanel(Sender)) {
        // The digit is dropped as the cell opens, so an open cell counts as empty in
        // BoardCaptions. Hiding the panel uncovers the marks as they were left.
        zahl->SetCaption(QString());
        zahl->SetVisible(false);
    }
}

void TSudokuBoard::p_1_1_1Click(TObject* Sender)
{
    SetHilfszahl(Sender);
}

void TSudokuBoard::p_1_1_1DblClick(TObject* Sender)
{
    ZeigeZahl(Sender);
}

void TSudokuBoard::SetHilfszahl(TObject* Sender)
{
    if (TPanel* mark = asPanel(Sender)) {
        // An empty caption is a struck mark; the tag supplies the digit to bring back.
        mark->SetCaption(mark->Caption().isEmpty() ? QString::number(mark->Tag()) : QString());
    }
}

// The flag's value is ignored; its presence selects this overload, which shows the digit instead
// of toggling it.
void TSudokuBoard::SetHilfszahl(TObject* Sender, bool /*IsDblKlick*/)
{
    if (TPanel* mark = asPanel(Sender)) {
        mark->SetCaption(QString::number(mark->Tag()));
    }
}

void TSudokuBoard::ZeigeZahl(TObject* Sender)
{
    TPanel* mark = asPanel(Sender);
    if (!mark) {
        return;
    }
    // The double-click's first press has toggled the mark; the committed digit always shows.
    SetHilfszahl(Sender, true);
    // Mark p_5_3_7 yields p_5_3, and with the suffix the value panel p_5_3_0 of the same cell.
    const QString zahlName = mark->Name().left(5) + QStringLiteral("_0");
    // The search runs over the owner's components, so it depends on CreateBoard having inserted
    // the value panels there.
    for (int i = 0; i < m_owner.ComponentCount(); ++i) {
        QObject* component = m_owner.Components(i);
        if (component->objectName() != zahlName) {
            continue;
        }
        if (TPanel* zahl = asPanel(component)) {
            zahl->SetCaption(mark->Caption());
            zahl->SetVisible(true);
            // Clears any red a check has left on this cell.
            zahl->SetColor(BlockColorOf(zahlName));
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------
// The check reads the board's captions; the rules (product rule, pair counting, verdict) are
// the engine's, the same the command-line tool's check runs.

TCaptionAr TSudokuBoard::BoardCaptions() const
{
    TCaptionAr board;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const QString caption = HorzPanel[I][J]->Caption();
            // Only the first character counts, and '\0' stands for an empty cell.
            board[I][J] = caption.isEmpty() ? '\0' : caption.at(0).toLatin1();
        }
    }
    return board;
}

void TSudokuBoard::PruefeSudoku()
{
    // Comes first because the loop below only adds red; cells marked by the previous check would
    // otherwise stay red.
    SetStartFarben();
    const CheckResult result = TSudokuEngine::CheckBoard(DigitsOfCaptions(BoardCaptions()));
    AnzahlFehler = result.AnzahlFehler;
    NichtKomplett = result.NichtKomplett;
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            if (result.Markiert[I][J]) {
                HorzPanel[I][J]->SetColor(widgets::clRed);
            }
        }
    }
    StatusLabel()->SetCaption(
        QString::fromStdString(texts::CheckVerdict(NichtKomplett, AnzahlFehler)));
}

} // namespace vorlik
