#include "print/sudoku_druck.h"

#include "config/vorlik_config.h"
#include "print/report/reporterror.h"

#include <QCoreApplication>
#include <QDir>

namespace vorlik {

TSudokuDruck::TSudokuDruck(const widgets::Services& services,
    std::function<TCaptionAr()> boardCaptions, const std::string& schwierigkeitsgrad)
    : frReport1(services)
    , frTNPDFExport1(*services.exportFilters)
    , m_boardCaptions(std::move(boardCaptions))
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
    m_werte.ueberschrift = report.Title();
    m_werte.schwierigkeitsgrad = QString::fromStdString(m_schwierigkeitsgrad);
    m_werte.fusszeile = QString::fromUtf8(config::kCopyright);
    const TCaptionAr captions = m_boardCaptions();
    for (std::size_t p = 0; p < 81; ++p) {
        const char caption = captions.at(p);
        m_werte.cells[p] = caption == '\0' ? QString() : QString(QLatin1Char(caption));
    }
    // A template that stops on a calculation error before its first page would end the
    // command with nothing shown and nothing said; the pages finished before the error are
    // still shown.
    if (!report.PrepareReport() && report.Prepared().pages.empty())
        throw report::ReportError(report.LastError());
    report.ShowPreparedReport();
}

void TSudokuDruck::frReport1GetValue(const QString& ParName, QVariant& ParValue)
{
    AnswerReportVariable(m_werte, ParName, ParValue);
}

} // namespace vorlik
