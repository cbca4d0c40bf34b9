#include "print/report/pagepainter.h"

#include "print/report/reporterror.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace vorlik::report {

namespace {

// Pages are drawn in hundredths of a millimetre. Text is laid out at that size and only
// then scaled to the device, so glyph positions do not snap to a coarse grid when the
// preview shows a page small.
constexpr double kUnitsPerMm = 100.0;
constexpr double kMmPerPoint = 25.4 / 72.0;

QPointF units(const QPointF& mm)
{
    return mm * kUnitsPerMm;
}
QRectF units(const QRectF& mm)
{
    return QRectF(mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm);
}

double scaleFor(const Page& page, const QRectF& paper)
{
    return paper.width() / (page.setup.PaperSizeMm().width() * kUnitsPerMm);
}

// A line is never drawn thinner than one device pixel, so that thin cell lines stay
// visible in a small preview; on paper and in a PDF the template's widths are far above that.
QPen pen(const QColor& color, double widthMm, double scale)
{
    const double width = std::max(widthMm * kUnitsPerMm, 1.0 / scale);
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

QRectF PaperToDevice(const Page& page, const QRectF& paper, const QRectF& mmOnPaper)
{
    const double scale = scaleFor(page, paper) * kUnitsPerMm;
    return QRectF(paper.topLeft() + mmOnPaper.topLeft() * scale, mmOnPaper.size() * scale);
}

void PaintPage(QPainter& painter, const Page& page, const QRectF& paper)
{
    const double scale = scaleFor(page, paper);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    painter.translate(units(QPointF(page.setup.margins.left(), page.setup.margins.top())));

    for (const auto& object : page.objects) {
        if (const auto* rect = std::get_if<RectObject>(&object)) {
            painter.setPen(rect->border > 0 ? pen(rect->color, rect->border, scale) : Qt::NoPen);
            painter.setBrush(rect->fill ? QBrush(*rect->fill) : Qt::NoBrush);
            painter.drawRect(units(rect->rect));
        } else if (const auto* line = std::get_if<LineObject>(&object)) {
            painter.setPen(pen(line->color, line->width, scale));
            painter.drawLine(units(line->from), units(line->to));
        } else if (const auto* text = std::get_if<TextObject>(&object)) {
            QFont font(text->fontFamily);
            font.setPixelSize(std::max(1, qRound(text->fontSize * kMmPerPoint * kUnitsPerMm)));
            font.setBold(text->bold);
            font.setItalic(text->italic);
            // Hinting would fit the outlines to the grid of the unscaled size, which no device
            // ever shows.
            font.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(font);
            painter.setPen(text->color);
            painter.drawText(
                units(text->rect), int(text->alignment) | Qt::TextWordWrap, text->text);
        }
    }
    painter.restore();
}

void PaintPages(
    QPagedPaintDevice& device, const std::vector<Page>& pages, std::size_t first, std::size_t last)
{
    if (pages.empty() || first > last || last >= pages.size())
        return;
    device.setPageLayout(pages[first].setup.DeviceLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Cannot start painting on the output device"));
    for (std::size_t i = first; i <= last; ++i) {
        if (i != first) {
            device.setPageLayout(pages[i].setup.DeviceLayout());
            device.newPage();
        }
        // The layout has no margins, so the device's origin is the paper's corner.
        const QRectF paper(
            QPointF(0, 0), device.pageLayout().fullRectPixels(device.logicalDpiX()).size());
        PaintPage(painter, pages[i], paper);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("Cannot finish painting on the output device"));
}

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
    PaintPages(printer, pages, first, last);
}

} // namespace vorlik::report
