#pragma once
// The variables the page template asks for, answered for one board: the heading
// "Ueberschrift", the level "Schwierigkeitsgrad", the footer line "Fusszeile" and each cell's
// caption under the name of its ZahlPanel, p_<b>_<c>_0. The game's print command and the
// booklet printer both answer through AnswerReportVariable.

#include <QString>
#include <QVariant>

#include <array>

namespace vorlik {

struct ReportValues
{
    QString ueberschrift;
    QString schwierigkeitsgrad;
    QString fusszeile;
    std::array<QString, 81> cells; // row-major: the caption as the page shows it
};

// The names p_<b>_<c>_0 of the cells' ZahlPanels, row-major, as the board names them
// (board/brettnamen.h).
const std::array<QString, 81>& ZahlPanelNames();

// Sets ParValue for one of the variables above; any other name leaves ParValue as it is, for
// the report's own variables.
void AnswerReportVariable(const ReportValues& values, const QString& ParName, QVariant& ParValue);

} // namespace vorlik
