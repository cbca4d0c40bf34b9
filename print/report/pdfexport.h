#pragma once
// The PDF export filter. Its presence offers "Adobe Acrobat PDF  (*.pdf)" in the preview's
// save dialog; the pages are painted by the same routine as on screen and on the printer, so
// the PDF holds real, searchable text.

#include "print/report/exportfilter.h"
#include "print/report/reporterror.h"

#include <QDateTime>
#include <QPainter>
#include <QString>

#include <memory>
#include <optional>

class QPdfWriter;
class QFileDevice;
class QSaveFile;

namespace vorlik::report {

class CheckedWrites;

class PdfExport final : public ExportFilter
{
public:
    // Offered in the registry's save dialogs for as long as it exists.
    explicit PdfExport(ExportFilterRegistry& registry)
        : ExportFilter(registry)
    {
        Register();
    }
    ~PdfExport() override { Unregister(); }

    QString Description() const override;
    QString Mask() const override;
    void Export(const ReportPages& report, const QString& path) const override;
};

// Writes pages into a PDF file; the file is replaced only once it is complete. Throws
// ReportError when the file cannot be written.
void WritePdf(const ReportPages& report, const QString& path);

// The moment a value of SOURCE_DATE_EPOCH names (whole seconds since 1970, UTC), or nothing when
// it is unset, empty, or not a number from 0 to the end of the year 9999.
std::optional<QDateTime> PinnedMoment(const char* sourceDateEpoch);

// Writes a PDF one page at a time, for documents too long to hold all their pages at once:
// each page is painted as it is added and can be dropped afterwards. The pages go into a
// temporary file beside `path`; Commit() puts it in place of `path`, and a writer destroyed
// without Commit() removes it and leaves any existing file at `path` as it was.
// Every failure throws ReportError ("Error while exporting report: ...").
// With SOURCE_DATE_EPOCH set, the same pages give the same bytes: the PDF's creation date is
// that moment, and the fonts go into the file in an order that does not change from run to run.
class PdfPageWriter
{
public:
    PdfPageWriter(const QString& path, const QString& title,
        const QString& creator = QStringLiteral("VORLIK Sudoku"));
    // Streams into an open file descriptor (a pipe, a FIFO, a device, standard output) in
    // place, page by page; `name` is how messages name it. The descriptor stays open; what was
    // written before a failure stays written.
    PdfPageWriter(int fd, const QString& name, const QString& title,
        const QString& creator = QStringLiteral("VORLIK Sudoku"));
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    void AddPage(const Page& page);
    std::size_t PageCount() const { return m_pages; }
    // Finishes the document and replaces the file at `path` with it (or flushes the stream);
    // no page added is an error.
    void Commit();

private:
    ReportError fail(WriteProblem problem, const QString& detail = {}) const;
    void startWriter(const QString& title, const QString& creator);

    QString m_full;
    std::unique_ptr<QFileDevice> m_file;
    QSaveFile* m_saveFile = nullptr; // m_file when it replaces a file, else none
    std::unique_ptr<CheckedWrites> m_checked;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::size_t m_pages = 0;
};

} // namespace vorlik::report
