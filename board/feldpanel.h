#pragma once
// A panel of the board below p_Mitte: a block, a cell, a value panel or a mark. It paints its
// colour values in the board's readable shades (spielfarben.h).

#include "widgets/tpanel.h"

namespace vorlik {

class TSpielfeld;

class TFeldPanel : public widgets::TPanel
{
public:
    TFeldPanel(QWidget* parent, const QString& name, const TSpielfeld& feld);

protected:
    QColor PaintColor(widgets::TColor color) const override;

private:
    const TSpielfeld& m_feld;
};

} // namespace vorlik
