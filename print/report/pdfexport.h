#pragma once
// The PDF export filter. Its presence offers "Adobe Acrobat PDF  (*.pdf)" in the preview's
// save dialog; the pages are painted by the same routine as on screen and on the printer, so
// the PDF holds real, searchable text.

#include "print/report/exportfilter.h"

namespace vorlik::report {

class PdfExport final : public ExportFilter
{
public:
    PdfExport() { Register(); }
    ~PdfExport() override { Unregister(); }

    QString Description() const override;
    QString Mask() const override;
    void Export(const ReportPages& report, const QString& path) const override;
};

// Writes pages into a PDF file; the file is replaced only once it is complete. Throws
// ReportError when the file cannot be written.
void WritePdf(const ReportPages& report, const QString& path);

} // namespace vorlik::report
