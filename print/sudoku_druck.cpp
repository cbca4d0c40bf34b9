#include "print/sudoku_druck.h"

#include "config/vorlik_config.h"
#include "widgets/tpanel.h"

#include <QCoreApplication>
#include <QDir>

namespace vorlik {

TSudokuDruck::TSudokuDruck(const MeinArray& horzPanel, const std::string& schwierigkeitsgrad)
    : m_horzPanel(horzPanel)
    , m_schwierigkeitsgrad(schwierigkeitsgrad)
{
    frReport1.SetTitle(QString::fromUtf8(config::kApplicationTitle));
    frReport1.OnGetValue = [this](const QString& ParName, QVariant& ParValue) {
        frReport1GetValue(ParName, ParValue);
    };
}

QString TSudokuDruck::ReportPfad()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

void TSudokuDruck::Drucken()
{
    report::Report& report = frReport1;
    report.LoadFromFile(ReportPfad() + QStringLiteral("Sudoku.lrf"));
    report.SetPreview(nullptr);
    // After loading, so a title stored in the template never reaches the page.
    report.SetTitle(QString::fromUtf8(config::kApplicationTitle));
    report.PrepareReport();
    report.ShowPreparedReport();
}

void TSudokuDruck::frReport1GetValue(const QString& ParName, QVariant& ParValue)
{
    if (ParName == QLatin1String("Ueberschrift")) {
        ParValue = frReport1.Title();
    } else if (ParName == QLatin1String("Schwierigkeitsgrad")) {
        ParValue = QString::fromStdString(m_schwierigkeitsgrad);
    } else if (ParName == QLatin1String("Fusszeile")) {
        ParValue = QString::fromUtf8(config::kCopyright);
    } else {
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                const TPanel* zahl = m_horzPanel[I][J];
                if (zahl && zahl->Name() == ParName) {
                    ParValue = zahl->Caption();
                    return;
                }
            }
        }
    }
}

} // namespace vorlik
