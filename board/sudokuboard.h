#pragma once
// The board: 901 panels that are at the same time the view and the store of the game.
//
// p_Mitte holds the nine blocks p_<b>, each block nine cells p_<b>_<c>, each cell nine candidate
// marks p_<b>_<c>_<k> (its digit k in the Tag) and last the value panel p_<b>_<c>_0 (its
// ZahlPanel), which lies above the marks and hides them while it is visible. b, c and k run
// 1..9 left to right, then top to bottom; the third character of every name below p_Mitte is
// the block digit.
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
    // The colour of the block whose digit is the third character of a board name.
    static widgets::TColor BlockColorOf(const QString& name);

protected:
    // The status label in the window's footer.
    virtual widgets::TLabel* StatusLabel() const = 0;

private:
    widgets::TForm& m_owner;
};

} // namespace vorlik
