#pragma once
// The one painting routine of the facility. The preview, the printer and the PDF export all
// draw a page through PaintPage, so what the player sees is what comes out of the printer.

#include "print/report/page.h"

#include <QPageLayout>
#include <QRectF>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace vorlik::report {

// Draws a page so that its paper fills `paper` (device coordinates; the page's aspect ratio is
// kept, measured on the width). Draws nothing outside the page's objects: no paper colour, no
// shadow; those belong to the screen.
void PaintPage(QPainter& painter, const Page& page, const QRectF& paper);

// Maps millimetres on the paper of `page` to the device coordinates PaintPage uses for `paper`.
QRectF PaperToDevice(const Page& page, const QRectF& paper, const QRectF& mmOnPaper);

// Paints pages first..last (0-based, inclusive) onto a paged device, one sheet each, each
// sheet in its page's own size and orientation. Throws ReportError when the device cannot be
// painted on (for example an output file that cannot be written).
void PaintPages(
    QPagedPaintDevice& device, const std::vector<Page>& pages, std::size_t first, std::size_t last);

// Paints pages first..last, one sheet each. With `sheet`, every sheet has that layout and each
// page is scaled to fit it, centred; without, each sheet takes its page's own layout.
void PaintSheets(QPagedPaintDevice& device, const std::vector<Page>& pages, std::size_t first,
    std::size_t last, const std::optional<QPageLayout>& sheet);

// Prints through a printer the user has set up, honouring the page range, the paper and the
// orientation chosen in its dialog: each page is scaled to fit the chosen paper, centred.
// Throws ReportError when painting fails or the print server does not take the job.
void PrintPages(QPrinter& printer, const std::vector<Page>& pages);

} // namespace vorlik::report
