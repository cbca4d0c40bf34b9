#pragma once
// A panel of the board below p_Mitte: a block, a cell, a value panel or a mark. It knows its
// board and what kind of panel it is from its making on (a screen reader may ask before the
// board's index has it), and paints its colour values in the board's readable shades
// (spielfarben.h).

#include "board/brettindex.h"
#include "widgets/tpanel.h"

namespace vorlik {

class TSpielfeld;

class TFeldPanel : public widgets::TPanel
{
public:
    TFeldPanel(QWidget* parent, const QString& name, const TSpielfeld& feld, TFeldArt art);

    const TSpielfeld& Feld() const { return m_feld; }
    TFeldArt Art() const { return m_art; }

protected:
    QColor PaintColor(widgets::TColor color) const override;

private:
    const TSpielfeld& m_feld;
    TFeldArt m_art;
};

} // namespace vorlik
