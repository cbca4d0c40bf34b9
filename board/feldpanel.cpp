/*
 * Paints a panel in its board's current shades, asked for at each call, so desktop scheme changes
 * carry over.
 */
#include "board/feldpanel.h"

#include "board/spielfeld.h"

namespace vorlik {

TFeldPanel::TFeldPanel(QWidget* parent, const QString& name, const TSpielfeld& feld, TFeldArt art)
    : TPanel(parent, name)
    , m_feld(feld)
    , m_art(art)
{ }

QColor TFeldPanel::PaintColor(widgets::TColor color) const
{
    return m_feld.Farben().Farbe(color);
}

} // namespace vorlik
