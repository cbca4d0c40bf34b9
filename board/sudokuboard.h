#pragma once
// The board: 901 panels that are at the same time the view and the store of the game.
//
// p_Mitte holds the nine blocks p_<b>, each block nine cells p_<b>_<c>, each cell nine candidate
// marks p_<b>_<c>_<k> (its digit k in the Tag) and last the value panel p_<b>_<c>_0 (its
// ZahlPanel), which lies above the marks and hides them while it is visible. b, c and k run
// 1..9 left to right, then top to bottom. The board's index (brettindex.h), built with the
// panels, leads from a row and column to them and back.
//
// A cell's digit is its ZahlPanel's caption ("", "1".."9", or "X" for a cell the solve command
// could not settle). The ZahlPanel being hidden means the cell is open; a ZahlPanel without a
// double-click handler is a given; a red background is a clash mark.
//
// The main window inherits this class, so the handlers and operations below are its own.

#include "board/spielfeld.h"
#include "engine/grid.h"
#include "engine/sudoku_engine.h"
#include "widgets/tcolor.h"
#include "widgets/tnotifyevent.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vorlik::widgets {
class TForm;
class TLabel;
class TPanel;
} // namespace vorlik::widgets

namespace vorlik {

using widgets::TObject;
using widgets::TPanel;

// A table of ZahlPanels, [row][column] or, for VertPanel, [column][row].
using MeinArray = Grid9<TPanel*>;

// What SetzeZelle makes of a cell: its ZahlPanel's caption always, each other part only where
// it is given, so a command or a handler leaves the rest of the cell as it is.
struct TZellZustand
{
    QString caption;
    std::optional<bool> sichtbar; // the ZahlPanel shown (the cell closed) or hidden (open)
    std::optional<widgets::TColor> schriftfarbe; // the digit's font colour
    bool freigeben = false; // enable the ZahlPanel
    bool fuellen = false; // make the ZahlPanel fill its cell's inner area
    std::optional<bool> editierbar; // with the double-click handler, or without (a given)
    std::optional<bool> hilfszahlenAn; // the cell's nine marks enabled or disabled
    bool blockfarbe = false; // background back to the block colour
    std::optional<widgets::TColor> hintergrund; // a background of its own, after the block colour

    TZellZustand& Beschriftung(const QString& text)
    {
        caption = text;
        return *this;
    }
    TZellZustand& Zeigen(bool ja)
    {
        sichtbar = ja;
        return *this;
    }
    TZellZustand& Schrift(widgets::TColor farbe)
    {
        schriftfarbe = farbe;
        return *this;
    }
    TZellZustand& Freigeben()
    {
        freigeben = true;
        return *this;
    }
    TZellZustand& Fuellen()
    {
        fuellen = true;
        return *this;
    }
    TZellZustand& Editierbar(bool ja)
    {
        editierbar = ja;
        return *this;
    }
    TZellZustand& Hilfszahlen(bool an)
    {
        hilfszahlenAn = an;
        return *this;
    }
    TZellZustand& Blockfarbe()
    {
        blockfarbe = true;
        return *this;
    }
    TZellZustand& Farbe(widgets::TColor eigene)
    {
        hintergrund = eigene;
        return *this;
    }
};

class TSudokuBoard
{
public:
    explicit TSudokuBoard(widgets::TForm& owner);
    virtual ~TSudokuBoard() = default;
    TSudokuBoard(const TSudokuBoard&) = delete;
    TSudokuBoard& operator=(const TSudokuBoard&) = delete;

    // Builds p_Mitte with its 900 panels inside `parent`; every panel becomes a component of
    // the owner window.
    TSpielfeld* CreateBoard(QWidget* parent);

    TSpielfeld* p_Mitte = nullptr;

    // --- State of the check --------------------------------------------------------------
    // The result of the last check, kept until the next one.
    std::int32_t AnzahlFehler = 0;
    bool NichtKomplett = false;

    // --- Panel tables ------------------------------------------------------------------
    MeinArray HorzPanel {};
    MeinArray VertPanel {};
    void Init();
    void InitHorzArray();
    void InitVertArray();

    // --- Set-up operations -------------------------------------------------------------
    // Sets the cell of row I, column J to `zustand`. Whatever changes a cell's digit or opens
    // or closes it goes through here: clearing the fields, a new game, its repetition, the
    // solve command, opening a cell and writing its digit. The check only colours the value
    // panels (SetStartFarben, PruefeSudoku), and the marks are set by InitHilfszahlen.
    void SetzeZelle(int I, int J, const TZellZustand& zustand);
    // Sets every cell: a cell with a digit in `vorgaben` to `vorgabe` with that digit as its
    // caption, every other cell to `offen`.
    template <typename Grid>
    void SetzeZellen(const Grid& vorgaben, const TZellZustand& offen, TZellZustand vorgabe)
    {
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                const int digit = vorgaben[I][J];
                vorgabe.caption = digit != 0 ? QString::number(digit) : QString();
                SetzeZelle(I, J, digit != 0 ? vorgabe : offen);
            }
        }
    }
    void InitFelder();
    void InitHilfszahlen();
    void SetStartFarben();

    // --- Mouse on the board ------------------------------------------------------------
    void p_1_1_0DblClick(TObject* Sender);
    void p_1_1_1Click(TObject* Sender);
    void p_1_1_1DblClick(TObject* Sender);
    void SetHilfszahl(TObject* Sender);
    void SetHilfszahl(TObject* Sender, bool IsDblKlick);
    void ZeigeZahl(TObject* Sender);

    // --- The check ---------------------------------------------------------------------
    // Reads the captions, runs the engine's check on them, colours the cells it marks red and
    // writes its verdict into the status label.
    void PruefeSudoku();
    // The ZahlPanels' captions as the engine reads them: the first character, '\0' for an
    // empty caption.
    TCaptionAr BoardCaptions() const;

    // The double-click handler every editable cell carries.
    widgets::TNotifyEvent ZahlPanelDblClickHandler();

protected:
    // The status label in the window's footer.
    virtual widgets::TLabel* StatusLabel() const = 0;

private:
    widgets::TForm& m_owner;
};

} // namespace vorlik
