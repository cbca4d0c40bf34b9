// The four commands that change the whole board. They read the captions into the engine's
// arrays, run the engine and write captions, colours and handlers back; the whole command
// runs before the window repaints, so the player sees only its end.

#include "app/u_sudoku.h"

#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

namespace vorlik {

using widgets::clBlue;
using widgets::clWindowText;

namespace {
QString digitText(int digit)
{
    return QString::number(digit);
}
} // namespace

void Tw_Sudoku::LeereFelder()
{
    lbl_Pruefergebnis->SetCaption(QString());
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            HorzPanel[I][J]->SetCaption(QString());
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
    const widgets::TNotifyEvent onDblClick = ZahlPanelDblClickHandler();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* Z = HorzPanel[I][J];
            Z->SetCaption(QString());
            Z->SetFontColor(clWindowText);
            Z->SetEnabled(true);
            Z->OnDblClick = onDblClick;
            if (DoneAr[I][J] != 0) {
                Z->SetCaption(digitText(DoneAr[I][J]));
                Z->SetFontColor(clBlue);
                Z->OnDblClick = {};
                // The marks of a given can never be used.
                QWidget* cell = Z->parentWidget();
                for (int k = 0; k < widgets::ControlCount(cell); ++k) {
                    QWidget* child = widgets::Controls(cell, k);
                    if (child->objectName() != Z->Name()) {
                        child->setEnabled(false);
                    }
                }
            }
        }
    }
}

void Tw_Sudoku::SpielWiederholen()
{
    lbl_Pruefergebnis->SetCaption(QString());
    InitHilfszahlen();
    SetStartFarben();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* Z = HorzPanel[I][J];
            Z->SetCaption(QString());
            if (SaveAr[I][J] != 0) {
                Z->SetCaption(digitText(SaveAr[I][J]));
                Z->SetFontColor(clBlue);
                Z->OnDblClick = {};
            }
        }
    }
}

void Tw_Sudoku::Aufloesen()
{
    const SolveResult result = TSudokuEngine::Aufloesen(BoardCaptions());
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            TPanel* Z = HorzPanel[I][J];
            const char caption = result.captions[I][J];
            Z->SetCaption(caption == '\0' ? QString() : QString(QLatin1Char(caption)));
            Z->SetVisible(true);
            if (result.red[I][J]) {
                Z->SetColor(widgets::clRed);
            }
        }
    }
    lbl_Pruefergebnis->SetCaption(
        QString::fromUtf8(result.consistent ? texts::kFertig : texts::kKeineLoesung));
}

} // namespace vorlik
