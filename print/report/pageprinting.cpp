// Printing through a printer the user has set up, in a file of its own: a program that only
// writes PDFs (the booklet printer) then links neither the printer support nor the print
// server's library.

#include "print/report/pagepainter.h"

#include "print/report/printserver.h"
#include "print/report/reporterror.h"

#include <QPrinter>

#include <algorithm>

namespace vorlik::report {

void PrintPages(QPrinter& printer, const std::vector<Page>& pages)
{
    if (pages.empty())
        return;
    printer.setFullPage(true);
    std::size_t first = 0;
    std::size_t last = pages.size() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(std::size_t(printer.fromPage() - 1), last);
        last = std::clamp(
            std::size_t(std::max(printer.toPage(), printer.fromPage()) - 1), first, last);
    }
    // The paper and the orientation chosen in the print dialog, without margins: the pages are
    // scaled onto it.
    QPageLayout sheet = printer.pageLayout();
    sheet.setMode(QPageLayout::FullPageMode);
    sheet.setMargins(QMarginsF(0, 0, 0, 0));
    // A printer of the print server: a failure names it, and the server's answer to the job
    // counts as well.
    const bool toServer
        = printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
    try {
        PaintSheets(printer, pages, first, last, sheet);
    } catch (const ReportError& e) {
        if (!toServer || !e.Write())
            throw;
        WriteFailure failure = *e.Write();
        failure.step = WriteStep::PrintOn;
        failure.path = printer.printerName();
        throw ReportError(failure);
    }
    if (toServer) {
        if (const auto refusal = JobRefusal())
            throw ReportError(WriteFailure {
                WriteStep::PrintOn, WriteProblem::JobRefused, *refusal, printer.printerName() });
    }
}

} // namespace vorlik::report
