/*
 * Builds the board's panel tree and carries out what the mouse, the set-up commands and the check
 * do to it. CreateBoard must run first, as everything else reaches the panels through p_Mitte and
 * its index; Init then fills the tables that the check reads. Clicks on marks change the marks'
 * captions, while a double-click ends in SetzeZelle, which opens a cell or writes its digit. The
 * check takes the digits back from the captions, so no separate copy of the game has to be kept in
 * step.
 */
#include "board/sudokuboard.h"

#include "board/brettnamen.h"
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
    // Pixels rather than points, because the panels have fixed pixel bounds: a 35-pixel digit goes
    // into a 45-pixel value panel, an 11-pixel one into a 15-pixel mark.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

TPanel* asPanel(TObject* object)
{
    // Gives null for a null sender as well as for one that is no panel, so callers need just one
    // test.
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
    // All marks share these two handlers; the Sender tells them which mark was meant.
    const TNotifyEvent onCandidateClick = TNotifyEvent::Bind<&TSudokuBoard::p_1_1_1Click>(this);
    const TNotifyEvent onCandidateDblClick
        = TNotifyEvent::Bind<&TSudokuBoard::p_1_1_1DblClick>(this);

    p_Mitte = new TSpielfeld(parent, QStringLiteral("p_Mitte"));
    p_Mitte->SetHelpContext(21);
    m_owner.InsertComponent(p_Mitte);
    TBrettIndex& index = p_Mitte->Index();
    for (int b = 1; b <= 9; ++b) {
        auto* block = new TFeldPanel(p_Mitte, WabenName(b), *p_Mitte, TFeldArt::Wabe);
        // Block 6 lands at x = 155 * 2 = 310, y = 155 * 1 = 155. The side of 155 is two cell steps
        // of 50 plus one full cell of 55.
        block->SetBounds(155 * ((b - 1) % 3), 155 * ((b - 1) / 3), 155, 155);
        m_owner.InsertComponent(block);
        index.AddWabe(b, block);
        for (int c = 1; c <= 9; ++c) {
            const int I = rowOf(b, c);
            const int J = columnOf(b, c);
            auto* cell = new TFeldPanel(block, ZellenPanelName(b, c), *p_Mitte, TFeldArt::Zelle);
            // Cells are 55 wide but stand 50 apart, so neighbours share a 5-pixel strip of border.
            // The third ends at 100 + 55 = 155, exactly the block's edge.
            cell->SetBounds(50 * ((c - 1) % 3), 50 * ((c - 1) / 3), 55, 55);
            cell->SetFrame(TBevelCut::bvRaised, 3, TBevelCut::bvLowered, 1);
            m_owner.InsertComponent(cell);
            index.AddZelle(I, J, cell);
            for (int k : kCandidateOrder) {
                auto* mark
                    = new TFeldPanel(cell, HilfszahlName(b, c, k), *p_Mitte, TFeldArt::Hilfszahl);
                // Mark 6 stands at x = 5 + 15 * 2 = 35, y = 5 + 15 * 1 = 20. Together the nine
                // cover the same 45-pixel square as the ZahlPanel, which can therefore hide them
                // all.
                mark->SetBounds(5 + 15 * ((k - 1) % 3), 5 + 15 * ((k - 1) / 3), 15, 15);
                // The Tag keeps the digit when a click empties the caption; every way of showing
                // the mark again reads it from here.
                mark->SetTag(k);
                mark->SetFont(candidateFont);
                mark->SetFontColor(clWindowText);
                mark->SetCaption(QString::number(k));
                mark->OnClick = onCandidateClick;
                mark->OnDblClick = onCandidateDblClick;
                m_owner.InsertComponent(mark);
                index.AddHilfszahl(I, J, k, mark);
            }
            // Created without a double-click handler, so the cell counts as a given until
            // SetzeZelle makes it editable, as InitFelder does.
            auto* zahl = new TFeldPanel(cell, HilfszahlName(b, c, 0), *p_Mitte, TFeldArt::Zahl);
            zahl->SetBounds(5, 5, 45, 45);
            zahl->SetFont(digitFont);
            m_owner.InsertComponent(zahl);
            index.AddZahl(I, J, zahl);
        }
    }
    p_Mitte->VerbindeZellen();
    return p_Mitte;
}

void TSudokuBoard::Init()
{
    // The order matters: InitVertArray copies from HorzPanel and would otherwise copy null
    // pointers.
    InitHorzArray();
    InitVertArray();
}

void TSudokuBoard::InitHorzArray()
{
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            HorzPanel[I][J] = p_Mitte->Index().Zahl(I, J);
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

void TSudokuBoard::SetzeZelle(int I, int J, const TZellZustand& zustand)
{
    TPanel* zahl = p_Mitte->Index().Zahl(I, J);
    // The caption is written even if the state names none, so a state without Beschriftung empties
    // the digit.
    zahl->SetCaption(zustand.caption);
    if (zustand.sichtbar) {
        zahl->SetVisible(*zustand.sichtbar);
    }
    if (zustand.schriftfarbe) {
        zahl->SetFontColor(*zustand.schriftfarbe);
    }
    if (zustand.freigeben) {
        // A plain flag, not an optional: false leaves the panel as it is, and nothing here
        // disables it.
        zahl->SetEnabled(true);
    }
    if (zustand.fuellen) {
        zahl->SetAlign(widgets::TAlign::alClient);
    }
    if (zustand.editierbar) {
        // An empty event removes the handler, which is what turns the cell into a given.
        zahl->OnDblClick = *zustand.editierbar ? ZahlPanelDblClickHandler() : TNotifyEvent {};
    }
    if (zustand.hilfszahlenAn) {
        for (int k = 1; k <= 9; ++k) {
            p_Mitte->Index().Hilfszahl(I, J, k)->SetEnabled(*zustand.hilfszahlenAn);
        }
    }
    if (zustand.blockfarbe) {
        zahl->SetColor(TBrettIndex::Blockfarbe(I, J));
    }
    if (zustand.hintergrund) {
        zahl->SetColor(*zustand.hintergrund);
    }
}

void TSudokuBoard::InitHilfszahlen()
{
    const TBrettIndex& index = p_Mitte->Index();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            for (int k = 1; k <= 9; ++k) {
                TPanel* mark = index.Hilfszahl(I, J, k);
                mark->SetEnabled(true);
                // Brings back marks the player has switched off, whose captions are empty.
                mark->SetCaption(QString::number(mark->Tag()));
                mark->SetColor(TBrettIndex::Blockfarbe(I, J));
            }
            // Closes every open cell. InitFelder depends on this, since the state it sets
            // afterwards says nothing about visibility.
            index.Zahl(I, J)->SetVisible(true);
        }
    }
}

void TSudokuBoard::InitFelder()
{
    StatusLabel()->SetCaption(QString());
    InitHilfszahlen();
    const TZellZustand leer
        = TZellZustand().Schrift(clBlue).Freigeben().Fuellen().Editierbar(true).Blockfarbe();
    // The grid holds no digits, so every cell takes the state for cells without one: empty
    // caption, blue font, editable. Font colour and handler are set explicitly because a former
    // given may still carry others.
    SetzeZellen(TDoneAr {}, leer, leer);
}

void TSudokuBoard::SetStartFarben()
{
    const TBrettIndex& index = p_Mitte->Index();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            index.Zahl(I, J)->SetColor(TBrettIndex::Blockfarbe(I, J));
        }
    }
}

void TSudokuBoard::p_1_1_0DblClick(TObject* Sender)
{
    // The ZahlPanel that was double-clicked goes, with its digit: the cell is open.
    const TFeldOrt ort = p_Mitte->Index().Ort(Sender);
    if (ort.art == TFeldArt::Zahl) {
        // Only visibility and, through the empty caption, the digit change; handler, font and
        // colour stay for when the cell is closed again.
        SetzeZelle(ort.I, ort.J, TZellZustand().Zeigen(false));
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
        // The caption is the mark's on/off state: with Tag 4, clicks take it from "4" to "" and
        // back to "4".
        mark->SetCaption(mark->Caption().isEmpty() ? QString::number(mark->Tag()) : QString());
    }
}

// The bool only selects this overload. Unlike the other one it does not toggle, so calling it
// twice still leaves the digit showing.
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
    const TFeldOrt ort = p_Mitte->Index().Ort(mark);
    if (ort.art != TFeldArt::Hilfszahl) {
        return;
    }
    // Reads the caption after SetHilfszahl has restored it; an empty one would close the cell
    // without a digit. Double-clicking mark 6 thus shows "6" and covers the marks. Blockfarbe
    // removes a red clash mark from this cell only; other cells keep theirs until the colours are
    // next reset.
    SetzeZelle(
        ort.I, ort.J, TZellZustand().Beschriftung(mark->Caption()).Zeigen(true).Blockfarbe());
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
            // The empty test must come first, as at(0) needs a character. An open cell has lost
            // its caption and so reads as '\0', while an unsettled one passes on its 'X'.
            board[I][J] = caption.isEmpty() ? '\0' : caption.at(0).toLatin1();
        }
    }
    return board;
}

void TSudokuBoard::PruefeSudoku()
{
    // Clears the red of the previous check first, so that only clashes found this time are
    // coloured; after the loop below it would wipe the new marks.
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
