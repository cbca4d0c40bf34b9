#include "print/report/pdfexport.h"

#include "print/report/pagepainter.h"
#include "print/report/pagexml.h"
#include "print/report/reporterror.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <utility>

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

PdfPageWriter::PdfPageWriter(const QString& path, const QString& title, const QString& creator)
    : m_full(FullPath(path))
    , m_file(std::make_unique<QSaveFile>(m_full))
{
    if (!m_file->open(QIODevice::WriteOnly))
        throw fail(QStringLiteral("Cannot write file: %1").arg(m_file->errorString()));
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(1200);
    m_writer->setTitle(title);
    m_writer->setCreator(creator);
}

PdfPageWriter::~PdfPageWriter()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    // Not committed: QSaveFile removes its temporary file and leaves the target alone.
    m_file.reset();
}

ReportError PdfPageWriter::fail(const QString& why) const
{
    return ReportError(QStringLiteral("Error while exporting report: %1 (%2)").arg(why, m_full));
}

void PdfPageWriter::AddPage(const Page& page)
{
    if (!m_writer)
        throw fail(QStringLiteral("The document is already finished"));
    // The layout has no margins, so the device's origin is the paper's corner; as in
    // PaintPages, each sheet takes its page's own size and orientation.
    m_writer->setPageLayout(page.setup.DeviceLayout());
    if (m_pages == 0) {
        if (!m_painter.begin(m_writer.get()))
            throw fail(QStringLiteral("Cannot start painting on the output device"));
    } else if (!m_writer->newPage()) {
        throw fail(QStringLiteral("Cannot start a new page"));
    }
    const QRectF paper(
        QPointF(0, 0), m_writer->pageLayout().fullRectPixels(m_writer->logicalDpiX()).size());
    PaintPage(m_painter, page, paper);
    ++m_pages;
    // A full disk shows here, long before the end, so a long run stops early.
    if (m_file->error() != QFileDevice::NoError)
        throw fail(QStringLiteral("Cannot write file: %1").arg(m_file->errorString()));
}

void PdfPageWriter::Commit()
{
    if (!m_writer)
        throw fail(QStringLiteral("The document is already finished"));
    if (m_pages == 0)
        throw fail(QStringLiteral("There are no pages to export"));
    if (!m_painter.end())
        throw fail(QStringLiteral("Cannot finish painting on the output device"));
    m_writer.reset();
    if (!m_file->commit())
        throw fail(QStringLiteral("Cannot write file: %1").arg(m_file->errorString()));
}

} // namespace vorlik::report
