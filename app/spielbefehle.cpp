// The four commands that change the whole board. They read the captions into the engine's
// arrays, run the engine and write captions, colours and handlers back; the whole command
// runs before the window repaints, so the player sees only its end.

#include "app/u_sudoku.h"

#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

namespace vorlik {

using widgets::clBlue;
using widgets::clWindowText;

void Tw_Sudoku::LeereFelder()
{
    lbl_Pruefergebnis->SetCaption(QString());
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            SetzeZelle(I, J, TZellZustand());
        }
    }
    TSudokuEngine::LeereFelder();
}

void Tw_Sudoku::NeuesSpiel()
{
    InitHilfszahlen();
    SetStartFarben();
    // The board is emptied once, before the engine draws; the engine empties its own arrays
    // at every start it draws. Nothing repaints before the command ends, so the player sees
    // the same either way.
    LeereFelder();
    GeneratePuzzle(cbo_Schwierigkeit->ItemIndex());
    // The marks of a given can never be used.
    SetzeZellen(DoneAr, TZellZustand().Schrift(clWindowText).Freigeben().Editierbar(true),
        TZellZustand().Schrift(clBlue).Freigeben().Editierbar(false).Hilfszahlen(false));
}

void Tw_Sudoku::SpielWiederholen()
{
    lbl_Pruefergebnis->SetCaption(QString());
    InitHilfszahlen();
    SetStartFarben();
    // Only the givens are set again: the other cells keep their font colour and handler.
    SetzeZellen(SaveAr, TZellZustand(), TZellZustand().Schrift(clBlue).Editierbar(false));
}

void Tw_Sudoku::Aufloesen()
{
    const SolveResult result = TSudokuEngine::Aufloesen(BoardCaptions());
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const char caption = result.captions[I][J];
            TZellZustand geloest
                = TZellZustand()
                      .Beschriftung(caption == '\0' ? QString() : QString(QLatin1Char(caption)))
                      .Zeigen(true);
            if (result.red[I][J]) {
                geloest.Farbe(widgets::clRed);
            }
            SetzeZelle(I, J, geloest);
        }
    }
    lbl_Pruefergebnis->SetCaption(
        QString::fromUtf8(result.consistent ? texts::kFertig : texts::kKeineLoesung));
}

} // namespace vorlik
