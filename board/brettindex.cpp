/*
 * Keeps two views of the same panels in step: arrays from place to panel, and a hash from panel
 * address to place. Each Add method writes both, and Leeren empties both.
 */
#include "board/brettindex.h"

#include "widgets/tpanel.h"

namespace vorlik {

void TBrettIndex::AddWabe(int b, widgets::TPanel* wabe)
{
    m_waben.at(static_cast<std::size_t>(b - 1)) = wabe;
    m_orte.insert(wabe, TFeldOrt { TFeldArt::Wabe, b, 0, 0, 0 });
}

void TBrettIndex::AddZelle(int I, int J, widgets::TPanel* zelle)
{
    m_zellen[I][J].zelle = zelle;
    m_orte.insert(zelle, TFeldOrt { TFeldArt::Zelle, blockOf(I, J), I, J, 0 });
}

void TBrettIndex::AddZahl(int I, int J, widgets::TPanel* zahl)
{
    m_zellen[I][J].zahl = zahl;
    m_orte.insert(zahl, TFeldOrt { TFeldArt::Zahl, blockOf(I, J), I, J, 0 });
}

void TBrettIndex::AddHilfszahl(int I, int J, int k, widgets::TPanel* mark)
{
    m_zellen[I][J].marken.at(static_cast<std::size_t>(k - 1)) = mark;
    m_orte.insert(mark, TFeldOrt { TFeldArt::Hilfszahl, blockOf(I, J), I, J, k });
}

TFeldOrt TBrettIndex::Ort(const QObject* panel) const
{
    // An unknown pointer yields a default TFeldOrt, whose art is Wabe too; b = 0 is what tells it
    // from a real block.
    return m_orte.value(panel);
}

void TBrettIndex::Leeren()
{
    m_waben.fill(nullptr);
    m_zellen.fill(TZellPanels {});
    m_orte.clear();
}

widgets::TColor TBrettIndex::Blockfarbe(int b)
{
    return b % 2 == 1 ? widgets::clWindow : widgets::clBtnShadow;
}

} // namespace vorlik
