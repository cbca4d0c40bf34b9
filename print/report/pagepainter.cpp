#include "print/report/pagepainter.h"

#include "print/report/reporterror.h"

#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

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

int pixelSizeOf(const TextObject& text)
{
    return std::max(1, qRound(text.fontSize * kMmPerPoint * kUnitsPerMm));
}

// The font of a text, made once for each family, size and style: a QFont made anew asks the
// font database for its face when it is first used, which cost a third of laying a caption
// out; a copy of a font that was used keeps its face.
QFont fontFor(const TextObject& text)
{
    struct FontKey
    {
        QString family;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const FontKey&) const = default;
    };
    static std::vector<std::pair<FontKey, QFont>> fonts;
    FontKey key { text.fontFamily, pixelSizeOf(text), text.bold, text.italic };
    for (const auto& [known, font] : fonts) {
        if (known == key)
            return font;
    }
    QFont font(text.fontFamily);
    font.setPixelSize(key.pixelSize);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    // Hinting would fit the outlines to the grid of the unscaled size, which no device
    // ever shows.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Titles shrink to fit in many sizes: the list stays short all the same.
    if (fonts.size() >= 64)
        fonts.clear();
    fonts.emplace_back(std::move(key), font);
    return font;
}

// The glyphs of one font, as a batch takes them.
struct GlyphPiece
{
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

struct LaidOutText
{
    std::vector<GlyphPiece> pieces;
    bool overflows = false; // reaches beyond its box, which then clips it
};

// Wraps at word boundaries inside the box and aligns as QPainter::drawText does for a box.
LaidOutText layOut(
    const QFont& font, const QSizeF& box, Qt::Alignment alignment, const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    double height = 0;
    double width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    double shift = 0;
    if (alignment & Qt::AlignVCenter)
        shift = (box.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        shift = box.height() - height;
    LaidOutText laid;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() += shift;
        laid.pieces.push_back({ run.rawFont(), run.glyphIndexes(), positions });
    }
    laid.overflows = height > box.height() || width > box.width();
    return laid;
}

// Texts laid out before, for reuse: laying out and shaping cost far more than drawing, and a page
// of grids shows the same nine digits in boxes of the same size again and again. They are kept
// by their style (font, alignment, box), then by their text. A page's texts come in runs of
// one style (a grid's cells, its caption, its footer), so the style of the last lookup is tried
// first, and a digit is found by one hash of a one-letter text instead of the whole key.
class TextCache
{
public:
    const LaidOutText& Get(const TextObject& text, const QSizeF& box)
    {
        const Style style { text.fontFamily, pixelSizeOf(text), text.bold, text.italic,
            int(text.alignment), box };
        Texts* texts = textsOf(style);
        if (const auto found = texts->constFind(text.text); found != texts->cend())
            return *found;
        // Texts that change on every page (page numbers, titles) must not make it grow for ever.
        if (m_count >= kMaxTexts) {
            clear();
            texts = textsOf(style);
        }
        ++m_count;
        return *texts->insert(text.text, layOut(fontFor(text), box, text.alignment, text.text));
    }

private:
    struct Style
    {
        QString family;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        int alignment = 0;
        QSizeF box;
        bool operator==(const Style& other) const
        {
            return pixelSize == other.pixelSize && bold == other.bold && italic == other.italic
                && alignment == other.alignment && box == other.box && family == other.family;
        }
    };
    using Texts = QHash<QString, LaidOutText>;
    static constexpr std::size_t kMaxTexts = 4096;
    static constexpr std::size_t kMaxStyles = 256;

    Texts* textsOf(const Style& style)
    {
        if (m_last != nullptr && m_last->first == style)
            return &m_last->second;
        for (auto& entry : m_styles) {
            if (entry.first == style) {
                m_last = &entry;
                return &entry.second;
            }
        }
        if (m_styles.size() >= kMaxStyles)
            clear();
        m_last = &m_styles.emplace_back(style, Texts {});
        return &m_last->second;
    }

    void clear()
    {
        m_styles.clear();
        m_last = nullptr;
        m_count = 0;
    }

    // A deque: adding a style leaves the others where they are, so m_last stays valid.
    std::deque<std::pair<Style, Texts>> m_styles;
    std::pair<Style, Texts>* m_last = nullptr;
    std::size_t m_count = 0;
};

const LaidOutText& laidOut(const TextObject& text, const QSizeF& box)
{
    static TextCache cache;
    return cache.Get(text, box);
}

// Places are kept in whole hundredths of a millimetre, far below what any printer or screen
// shows: a PDF then writes short whole numbers instead of long fractions, and a sheet of
// grids, written and compressed, costs a third less.
double whole(double units)
{
    return std::round(units);
}
QPointF whole(const QPointF& point)
{
    return QPointF(whole(point.x()), whole(point.y()));
}
QRectF whole(const QRectF& rect)
{
    return QRectF(whole(rect.topLeft()), whole(rect.bottomRight()));
}

// Glyphs of texts that follow one another in the same font and colour, drawn in one call: the
// PDF then holds one text object per grid instead of one per cell.
class GlyphBatch
{
public:
    explicit GlyphBatch(QPainter& painter)
        : m_painter(painter)
    { }
    ~GlyphBatch() { Flush(); }

    void Add(const LaidOutText& laid, const QPointF& corner, const QColor& color)
    {
        for (const GlyphPiece& piece : laid.pieces) {
            if (!m_glyphs.isEmpty() && (piece.font != m_font || color != m_color))
                Flush();
            if (m_glyphs.isEmpty()) {
                m_font = piece.font;
                m_color = color;
            }
            m_glyphs.append(piece.glyphs);
            for (const QPointF& position : piece.positions)
                m_positions.append(whole(position + corner));
        }
    }

    void Flush()
    {
        if (m_glyphs.isEmpty())
            return;
        {
            QGlyphRun run;
            run.setRawFont(m_font);
            run.setGlyphIndexes(m_glyphs);
            run.setPositions(m_positions);
            // Glyphs are filled with the pen's colour, whatever its width: a pen of that colour
            // is kept. A grid's digits then follow its black lines without a pen change, which
            // the PDF engine writes out in full each time.
            const QPen& pen = m_painter.pen();
            if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern
                || pen.color() != m_color)
                m_painter.setPen(m_color);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
        // The run is gone, so the lists keep their room for the next batch.
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    QPainter& m_painter;
    QRawFont m_font;
    QColor m_color;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

// Lines that follow one another with the same pen, drawn in one call: a grid's cell lines are
// then one path in the PDF, stroked once.
class LineBatch
{
public:
    explicit LineBatch(QPainter& painter)
        : m_painter(painter)
    { }
    ~LineBatch() { Flush(); }

    void Add(const QPen& pen, const QLineF& line)
    {
        if (!m_lines.isEmpty() && pen != m_pen)
            Flush();
        m_pen = pen;
        m_lines.append(line);
    }

    void Flush()
    {
        if (m_lines.isEmpty())
            return;
        m_painter.setPen(m_pen);
        m_painter.drawLines(m_lines);
        m_lines.clear();
    }

private:
    QPainter& m_painter;
    QPen m_pen;
    QList<QLineF> m_lines;
};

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

    // Each batch is drawn before anything of another kind, so the order of the objects stays.
    GlyphBatch glyphs(painter);
    LineBatch lines(painter);
    for (const auto& object : page.objects) {
        if (const auto* rect = std::get_if<RectObject>(&object)) {
            glyphs.Flush();
            lines.Flush();
            painter.setPen(rect->border > 0 ? pen(rect->color, rect->border, scale) : Qt::NoPen);
            painter.setBrush(rect->fill ? QBrush(*rect->fill) : Qt::NoBrush);
            painter.drawRect(whole(units(rect->rect)));
        } else if (const auto* line = std::get_if<LineObject>(&object)) {
            glyphs.Flush();
            lines.Add(pen(line->color, line->width, scale),
                QLineF(whole(units(line->from)), whole(units(line->to))));
        } else if (const auto* text = std::get_if<TextObject>(&object)) {
            if (text->text.isEmpty())
                continue;
            lines.Flush();
            const QRectF box = units(text->rect);
            const LaidOutText& laid = laidOut(*text, box.size());
            if (!laid.overflows) {
                glyphs.Add(laid, box.topLeft(), text->color);
                continue;
            }
            // As QPainter::drawText does: what does not fit in its box is cut at the box.
            glyphs.Flush();
            painter.save();
            painter.setClipRect(box, Qt::IntersectClip);
            glyphs.Add(laid, box.topLeft(), text->color);
            glyphs.Flush();
            painter.restore();
        }
    }
    glyphs.Flush();
    lines.Flush();
    painter.restore();
}

void PaintSheets(QPagedPaintDevice& device, const std::vector<Page>& pages, std::size_t first,
    std::size_t last, const std::optional<QPageLayout>& sheet)
{
    if (pages.empty() || first > last || last >= pages.size())
        return;
    device.setPageLayout(sheet ? *sheet : pages[first].setup.DeviceLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(
            WriteFailure { WriteStep::Print, WriteProblem::CannotStartPainting, {}, {} });
    for (std::size_t i = first; i <= last; ++i) {
        if (i != first) {
            if (!sheet)
                device.setPageLayout(pages[i].setup.DeviceLayout());
            if (!device.newPage()) {
                painter.end();
                throw ReportError(
                    WriteFailure { WriteStep::Print, WriteProblem::CannotStartPage, {}, {} });
            }
        }
        // The layout has no margins, so the device's origin is the paper's corner.
        const QSizeF room = device.pageLayout().fullRectPixels(device.logicalDpiX()).size();
        QRectF paper(QPointF(0, 0), room);
        if (sheet) {
            const QSizeF mm = pages[i].setup.PaperSizeMm();
            const double scale = std::min(room.width() / mm.width(), room.height() / mm.height());
            const QSizeF size = mm * scale;
            paper = QRectF(
                QPointF((room.width() - size.width()) / 2, (room.height() - size.height()) / 2),
                size);
        }
        PaintPage(painter, pages[i], paper);
    }
    if (!painter.end())
        throw ReportError(
            WriteFailure { WriteStep::Print, WriteProblem::CannotFinishPainting, {}, {} });
}

void PaintPages(
    QPagedPaintDevice& device, const std::vector<Page>& pages, std::size_t first, std::size_t last)
{
    PaintSheets(device, pages, first, last, std::nullopt);
}

} // namespace vorlik::report
