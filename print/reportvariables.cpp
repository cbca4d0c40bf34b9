/*
 * Answers the report's variable requests from one set of values. The three fixed names are
 * compared first, then the name is looked up among the cells' panel names, whose positions are
 * also the positions in the values' cells.
 */
#include "print/reportvariables.h"

#include "board/brettnamen.h"
#include "engine/grid.h"

#include <QHash>

namespace vorlik {

const std::array<QString, 81>& ZahlPanelNames()
{
    static const std::array<QString, 81> names = [] {
        std::array<QString, 81> result;
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                result[TDoneAr::index(I, J)] = ZahlPanelName(I, J);
            }
        }
        return result;
    }();
    return names;
}

void AnswerReportVariable(const ReportValues& values, const QString& ParName, QVariant& ParValue)
{
    // The reverse of ZahlPanelNames, built on the first call and kept for all later ones.
    static const QHash<QString, std::size_t> cellIndex = [] {
        QHash<QString, std::size_t> index;
        for (std::size_t p = 0; p < 81; ++p)
            index.insert(ZahlPanelNames()[p], p);
        return index;
    }();
    if (ParName == QLatin1String("Ueberschrift")) {
        ParValue = values.ueberschrift;
    } else if (ParName == QLatin1String("Schwierigkeitsgrad")) {
        ParValue = values.schwierigkeitsgrad;
    } else if (ParName == QLatin1String("Fusszeile")) {
        ParValue = values.fusszeile;
    } else if (const auto found = cellIndex.constFind(ParName); found != cellIndex.cend()) {
        // An empty caption still makes a valid QVariant, so an empty cell prints as nothing
        // instead of counting as unresolved.
        ParValue = values.cells[*found];
    }
}

} // namespace vorlik
