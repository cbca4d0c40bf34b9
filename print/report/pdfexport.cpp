#include "print/report/pdfexport.h"

#include "print/report/pagepainter.h"
#include "print/report/pagexml.h"
#include "print/report/reporterror.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace vorlik::report {

QString PdfExport::Description() const
{
    return QStringLiteral("Adobe Acrobat PDF  (*.pdf)");
}

QString PdfExport::Mask() const
{
    return QStringLiteral("*.pdf");
}

void PdfExport::Export(const ReportPages& report, const QString& path) const
{
    WritePdf(report, path);
}

void WritePdf(const ReportPages& report, const QString& path)
{
    const QString full = FullPath(path);
    QSaveFile file(full);
    const auto fail = [&full](const QString& why) {
        return ReportError(QStringLiteral("Error while exporting report: %1 (%2)").arg(why, full));
    };
    if (report.pages.empty())
        throw fail(QStringLiteral("There are no pages to export"));
    if (!file.open(QIODevice::WriteOnly))
        throw fail(QStringLiteral("Cannot write file: %1").arg(file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("VORLIK Sudoku"));
        try {
            PaintPages(writer, report.pages, 0, report.pages.size() - 1);
        } catch (const ReportError& e) {
            throw fail(QString::fromUtf8(e.what()));
        }
    }
    if (!file.commit())
        throw fail(QStringLiteral("Cannot write file: %1").arg(file.errorString()));
}

} // namespace vorlik::report
