#pragma once
// The main window: header with the difficulty box and three command buttons, the board, and
// the footer with the status label and two more buttons; the menu and the eleven actions that
// bind every command to its menu item, button and shortcut. The window inherits the engine
// and the board, so their arrays, routines and handlers are its own members.

#include "board/sudokuboard.h"
#include "engine/sudoku_engine.h"
#include "help/helplauncher.h"
#include "print/sudoku_druck.h"
#include "widgets/services.h"
#include "widgets/tform.h"

#include <cstdint>
#include <string>

namespace vorlik::widgets {
class TAction;
class TActionList;
class TBitBtn;
class TComboBox;
class TImageList;
class TLabel;
class TMainMenu;
class TMenuItem;
} // namespace vorlik::widgets

namespace vorlik {

using widgets::TAction;
using widgets::TActionList;
using widgets::TBitBtn;
using widgets::TComboBox;
using widgets::TImageList;
using widgets::TLabel;
using widgets::TMainMenu;
using widgets::TMenuItem;

class Tw_Sudoku : public widgets::TForm,
                  public TSudokuEngine,
                  public TSudokuBoard,
                  public TSudokuDruck,
                  public help::THelpLauncher
{
public:
    // The window and everything it opens reach the world outside through `services`.
    explicit Tw_Sudoku(const widgets::Services& services, QWidget* parent = nullptr);
    ~Tw_Sudoku() override;

    // --- Header ------------------------------------------------------------------------
    TPanel* p_Kopf = nullptr;
    TLabel* lbl_Schwierigkeit = nullptr;
    TComboBox* cbo_Schwierigkeit = nullptr;
    TBitBtn* btn_Neu = nullptr;
    TBitBtn* btn_Wiederholen = nullptr;
    TBitBtn* btn_Loesung = nullptr;
    // --- Footer ------------------------------------------------------------------------
    TPanel* p_Fuss = nullptr;
    TBitBtn* btn_Pruefen = nullptr;
    TLabel* lbl_Pruefergebnis = nullptr;
    TBitBtn* btn_Beenden = nullptr;
    // --- Menu, actions, pictures ---------------------------------------------------------
    TImageList* ImageList_24 = nullptr;
    TImageList* ImageList_16 = nullptr;
    TActionList* ActionList1 = nullptr;
    TAction* act_Beenden = nullptr;
    TAction* act_Pruefen = nullptr;
    TAction* act_Aufloesen = nullptr;
    TAction* act_Spiel_Wiederholen = nullptr;
    TAction* act_Spiel_Neu = nullptr;
    TAction* act_Felder_Leeren = nullptr;
    TAction* act_Drucken = nullptr;
    TAction* act_Info = nullptr;
    TAction* act_Hilfe = nullptr;
    TAction* act_Handbuch = nullptr;
    TAction* act_Wie_Geht_Sudoku = nullptr;
    TMainMenu* mnu_Main = nullptr;
    TMenuItem* mnu_Main_Sudoku = nullptr;
    TMenuItem* mnu_Sudoku_Neu = nullptr;
    TMenuItem* mnu_Sudoku_SpielWiederholen = nullptr;
    TMenuItem* mnu_Sudoku_Loesen = nullptr;
    TMenuItem* mnu_Sudoku_Pruefen = nullptr;
    TMenuItem* mnu_Sudoku_FelderLeeren = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* mnu_Sudoku_Drucken = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* mnu_Sudoku_Beenden = nullptr;
    TMenuItem* mnu_Main_Hilfe = nullptr;
    TMenuItem* mnu_Hilfe_WieGehtSudoku = nullptr;
    TMenuItem* mnu_Hilfe_Handbuch = nullptr;
    TMenuItem* mnu_Hilfe_Hilfe = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* mnu_Hilfe_Info = nullptr;

    // --- Window handlers ---------------------------------------------------------------
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, widgets::TCloseAction& CloseAction);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, widgets::TShiftState Shift);
    void p_FussClick(TObject* Sender);

    // --- Action handlers ---------------------------------------------------------------
    void act_BeendenExecute(TObject* Sender);
    void act_PruefenExecute(TObject* Sender);
    void act_AufloesenExecute(TObject* Sender);
    void act_Spiel_WiederholenExecute(TObject* Sender);
    void act_Spiel_NeuExecute(TObject* Sender);
    void act_Felder_LeerenExecute(TObject* Sender);
    void act_DruckenExecute(TObject* Sender);
    void act_InfoExecute(TObject* Sender);
    void act_HilfeExecute(TObject* Sender);
    void act_HandbuchExecute(TObject* Sender);
    void act_Wie_Geht_SudokuExecute(TObject* Sender);
    void mnu_Sudoku_NeuClick(TObject* Sender);
    void mnu_Sudoku_FelderLeerenClick(TObject* Sender);

    // Click handlers no component is bound to; the buttons and menu items run their commands
    // through their actions.
    void btn_NeuClick(TObject* Sender);
    void btn_WiederholenClick(TObject* Sender);
    void btn_LoesungClick(TObject* Sender);
    void btn_PruefenClick(TObject* Sender);
    void btn_BeendenClick(TObject* Sender);
    void mnu_Sudoku_SpielWiederholenClick(TObject* Sender);
    void mnu_Sudoku_LoesenClick(TObject* Sender);
    void mnu_Sudoku_PruefenClick(TObject* Sender);
    void mnu_Sudoku_DruckenClick(TObject* Sender);
    void mnu_Sudoku_BeendenClick(TObject* Sender);
    void mnu_Hilfe_HandbuchClick(TObject* Sender);
    void mnu_Hilfe_HilfeClick(TObject* Sender);
    void mnu_Hilfe_InfoClick(TObject* Sender);
    void mnu_Hilfe_WieGehtSudokuClick(TObject* Sender);

    // --- Game commands -----------------------------------------------------------------
    void NeuesSpiel();
    void SpielWiederholen();
    // Empties the status label, every ZahlPanel's caption and the engine's arrays.
    void LeereFelder();
    void Aufloesen();

    // --- The two small windows ----------------------------------------------------------
    void Open_Info();
    void Open_Spielregeln();

protected:
    TLabel* StatusLabel() const override { return lbl_Pruefergebnis; }

private:
    void createPictures();
    void createActions();
    void createMenu();
    void createHeader();
    void createFooter();
    TAction* createAction(const QString& name, const QString& caption, const QString& hint,
        int imageIndex, char shortCutLetter, std::int32_t helpContext,
        widgets::TNotifyEvent onExecute);
    TMenuItem* createMenuItem(TMenuItem* parent, const QString& name, TAction* action);
    TBitBtn* createButton(QWidget* parent, const QString& name, int left, TAction* action);
    // What a screen reader says after a command: the status line's verdict, a new game.
    void sayVerdict();
    void sayNewGame();
};

} // namespace vorlik
