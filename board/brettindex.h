#pragma once
// Where each panel of the board stands. CreateBoard fills the index once, as it builds the
// panels; afterwards every part of the game reaches a cell through it: from a row and column
// to the cell panel, its ZahlPanel and its nine marks, and back from any of these panels to
// its row, column and kind. The panels keep their names; the index never reads them.

#include "engine/grid.h"
#include "widgets/tcolor.h"

#include <QHash>

#include <array>

class QObject;

namespace vorlik {

namespace widgets {
class TPanel;
}

// What a board panel is.
enum class TFeldArt : unsigned char { Wabe, Zelle, Zahl, Hilfszahl };

// The place of a board panel: its block b, and below the block its row I and column J; k is
// a mark's digit. I is 0 for a block and for anything that is no board panel.
struct TFeldOrt
{
    TFeldArt art = TFeldArt::Wabe;
    int b = 0;
    int I = 0;
    int J = 0;
    int k = 0;
};

class TBrettIndex
{
public:
    void AddWabe(int b, widgets::TPanel* wabe);
    void AddZelle(int I, int J, widgets::TPanel* zelle);
    void AddZahl(int I, int J, widgets::TPanel* zahl);
    void AddHilfszahl(int I, int J, int k, widgets::TPanel* mark);

    // Null before the panel is added, after Leeren and for a place off the board.
    widgets::TPanel* Wabe(int b) const
    {
        return inRange(b) ? m_waben.at(static_cast<std::size_t>(b - 1)) : nullptr;
    }
    widgets::TPanel* Zelle(int I, int J) const
    {
        return inRange(I) && inRange(J) ? m_zellen[I][J].zelle : nullptr;
    }
    widgets::TPanel* Zahl(int I, int J) const
    {
        return inRange(I) && inRange(J) ? m_zellen[I][J].zahl : nullptr;
    }
    widgets::TPanel* Hilfszahl(int I, int J, int k) const
    {
        return inRange(I) && inRange(J) && inRange(k)
            ? m_zellen[I][J].marken.at(static_cast<std::size_t>(k - 1))
            : nullptr;
    }

    // The place of `panel`; I is 0 where it is no cell, ZahlPanel or mark of this board.
    TFeldOrt Ort(const QObject* panel) const;

    // Forgets every panel, for a board whose panels are about to go.
    void Leeren();

    // The colour of block b, and of the block that holds row I, column J: clWindow for the
    // odd blocks, clBtnShadow for the even ones.
    static widgets::TColor Blockfarbe(int b);
    static widgets::TColor Blockfarbe(int I, int J) { return Blockfarbe(blockOf(I, J)); }

private:
    static constexpr bool inRange(int n) { return n >= 1 && n <= 9; }

    struct TZellPanels
    {
        widgets::TPanel* zelle = nullptr;
        widgets::TPanel* zahl = nullptr;
        std::array<widgets::TPanel*, 9> marken {};
    };
    std::array<widgets::TPanel*, 9> m_waben {};
    Grid9<TZellPanels> m_zellen {};
    QHash<const QObject*, TFeldOrt> m_orte;
};

} // namespace vorlik
