// vorlik-manual-gen: lays out the German manual from its HTML source and writes it as an A4 PDF.
//
//   vorlik-manual-gen --html <handbuch.html> --images <folder> --out <handbuch.pdf>
//                     [--depfile <file>] [--date <seconds since 1970>]
//
// The source is plain HTML for QTextDocument. Every <h1> starts a chapter on a new page and is
// numbered here, every <h2> is numbered within its chapter; the comment <!--INHALT--> becomes
// the table of contents with page numbers. A figure is a paragraph <p class="bild"> with one
// <img>; its picture is looked up in the images folder, where the build leaves screenshots of
// the real window. A missing picture drops its figure with a note in the build log, so the
// manual still builds before the screenshots exist. The page header names the chapter, the
// footer carries the page number. Runs at build time on the offscreen platform. The PDF's
// creation date is the --date given (the build passes the release date), not the time of the
// build, so the same sources give the same bytes.

#include "data/icons/vorlik_icon.h"
#include "docs/manual/pdf_date.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr const char* kDocumentTitle = "VORLIK Sudoku – Handbuch";
constexpr int kResolution = 300;
// Figures are laid out at this width in CSS pixels (1/96 inch), about 90 mm on the page.
constexpr int kFigureWidth = 340;

struct Options
{
    QString html;
    QString images;
    QString out;
    QString depfile;
    std::optional<qint64> date;
};

struct Heading
{
    int level = 1;
    QString text; // with its number, as printed
    int page = 0; // 1-based
};

void note(const QString& text)
{
    std::fprintf(stderr, "vorlik-manual-gen: %s\n", qPrintable(text));
}

std::optional<Options> parseArguments(const QStringList& args)
{
    Options options;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == QLatin1String("--html"))
            options.html = value;
        else if (key == QLatin1String("--images"))
            options.images = value;
        else if (key == QLatin1String("--out"))
            options.out = value;
        else if (key == QLatin1String("--depfile"))
            options.depfile = value;
        else if (key == QLatin1String("--date")) {
            bool ok = false;
            options.date = value.toLongLong(&ok);
            if (!ok || *options.date < 0)
                return std::nullopt;
        } else
            return std::nullopt;
    }
    if (args.size() % 2 == 0 || options.html.isEmpty() || options.out.isEmpty())
        return std::nullopt;
    return options;
}

QString escapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

// Numbers the chapters and sections in the source: "<h1>Das Fenster</h1>" becomes
// "<h1>2 Das Fenster</h1>", the sections below it "2.1", "2.2" and so on.
QString numberHeadings(const QString& html)
{
    static const QRegularExpression heading(
        QStringLiteral("<h([12])>(.*?)</h\\1>"), QRegularExpression::DotMatchesEverythingOption);
    QString result;
    int chapter = 0;
    int section = 0;
    qsizetype last = 0;
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += html.mid(last, m.capturedStart() - last);
        QString number;
        if (m.captured(1) == QLatin1String("1")) {
            ++chapter;
            section = 0;
            number = QString::number(chapter);
        } else {
            ++section;
            number = QStringLiteral("%1.%2").arg(chapter).arg(section);
        }
        result += QStringLiteral("<h%1>%2 %3</h%1>").arg(m.captured(1), number, m.captured(2));
        last = m.capturedEnd();
    }
    result += html.mid(last);
    return result;
}

struct Figures
{
    QStringList pictures; // every picture the source names, found or not
    int placed = 0;
};

// Replaces every figure whose picture exists by the picture at figure width and drops the
// others. Every picture named counts as an input of the manual, also a missing one, so the
// manual is rebuilt once the screenshots appear.
Figures resolveFigures(QString& html, QTextDocument& doc, const QString& imageFolder)
{
    static const QRegularExpression figure(
        QStringLiteral("<p class=\"bild\">\\s*<img src=\"([^\"]+)\"[^>]*>(.*?)</p>"),
        QRegularExpression::DotMatchesEverythingOption);
    Figures figures;
    QString result;
    qsizetype last = 0;
    auto it = figure.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        const QString path = QDir(imageFolder).filePath(name);
        figures.pictures << path;
        QImage image;
        if (imageFolder.isEmpty() || !image.load(path)) {
            note(QStringLiteral("note: picture %1 not found, the manual is built without it")
                     .arg(path));
            continue;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        ++figures.placed;
        const int height = image.height() * kFigureWidth / image.width();
        result
            += QStringLiteral("<p class=\"bild\"><img src=\"%1\" width=\"%2\" height=\"%3\">%4</p>")
                   .arg(name)
                   .arg(kFigureWidth)
                   .arg(height)
                   .arg(m.captured(2));
    }
    result += html.mid(last);
    html = result;
    return figures;
}

QString tableOfContents(const std::vector<Heading>& headings)
{
    // Chapters in bold, sections indented under them. Number and title share one cell, so a
    // reader's program that extracts the text keeps them together.
    QString toc = QStringLiteral("<h1 class=\"inhalt\">Inhalt</h1>\n"
                                 "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (const Heading& h : headings) {
        if (h.level == 1) {
            toc += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td>"
                                  "<td align=\"right\"><b>%2</b></td></tr>\n")
                       .arg(escapeHtml(h.text))
                       .arg(h.page);
        } else {
            toc += QStringLiteral(
                "<tr><td width=\"4%\"></td><td>%1</td><td align=\"right\">%2</td></tr>\n")
                       .arg(escapeHtml(h.text))
                       .arg(h.page);
        }
    }
    toc += QStringLiteral("</table>\n");
    return toc;
}

// The page a line of a block lands on, 0-based. A paragraph that does not fit moves its
// lines, not its block, to the next page, so a block's lines may lie on two pages.
int pageOfLine(QTextDocument& doc, const QTextBlock& block, int line, double pageHeight)
{
    double top = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout() && line < block.layout()->lineCount())
        top += block.layout()->lineAt(line).position().y();
    return static_cast<int>(top / pageHeight);
}

// The page a block starts on: that of its first line.
int pageOf(QTextDocument& doc, const QTextBlock& block, double pageHeight)
{
    return pageOfLine(doc, block, 0, pageHeight);
}

// The page a block ends on: that of its last line.
int lastPageOf(QTextDocument& doc, const QTextBlock& block, double pageHeight)
{
    const int lines = block.layout() ? block.layout()->lineCount() : 0;
    return pageOfLine(doc, block, std::max(lines - 1, 0), pageHeight);
}

bool isHeading(const QTextBlock& block)
{
    const int level = block.blockFormat().headingLevel();
    return (level == 1 || level == 2) && block.text().trimmed() != QLatin1String("Inhalt");
}

// The heading's number in source order, the contents' own heading left out.
int headingOrdinal(const QTextBlock& heading)
{
    int ordinal = -1;
    for (QTextBlock block = heading.document()->begin(); block.isValid(); block = block.next()) {
        if (isHeading(block))
            ++ordinal;
        if (block == heading)
            break;
    }
    return ordinal;
}

// Where the next page has to start so the layout keeps things together: before a heading
// (by its ordinal in the source) or before a paragraph (by its block number).
struct PageBreak
{
    enum Kind { beforeHeading, beforeBlock } kind;
    int where;
};

// Where a run of blocks that belongs together starts: the headings right above `first` and,
// for a table, the paragraph that leads into it. Returns the break before that run, or
// nothing when the run starts a page already and a break cannot help.
std::optional<PageBreak> breakBefore(
    QTextDocument& doc, QTextBlock first, bool leadIn, double pageHeight)
{
    const int page = pageOf(doc, first, pageHeight);
    if (leadIn && first.previous().isValid() && !isHeading(first.previous())
        && !QTextCursor(first.previous()).currentTable()
        && pageOf(doc, first.previous(), pageHeight) == page)
        first = first.previous();
    while (first.previous().isValid() && isHeading(first.previous())
        && pageOf(doc, first.previous(), pageHeight) == page)
        first = first.previous();
    const QTextBlock before = first.previous();
    if (!before.isValid() || lastPageOf(doc, before, pageHeight) < page)
        return std::nullopt;
    if (isHeading(first))
        return PageBreak { PageBreak::beforeHeading, headingOrdinal(first) };
    return PageBreak { PageBreak::beforeBlock, first.blockNumber() };
}

// The top and bottom of a block in the document; a table cell's block stands for its table.
QRectF extentOf(QTextDocument& doc, const QTextBlock& block)
{
    if (QTextTable* table = QTextCursor(block).currentTable())
        return doc.documentLayout()->frameBoundingRect(table);
    return doc.documentLayout()->blockBoundingRect(block);
}

// The first block of the table a cell's block belongs to, or the block itself.
QTextBlock outermost(const QTextBlock& block)
{
    if (QTextTable* table = QTextCursor(block).currentTable())
        return table->firstCursorPosition().block();
    return block;
}

// A chapter's last page that holds less than a third of a page and starts amid the text (not
// with a heading) holds only what did not fit on the page before. Finds the break that moves
// enough of that page's last blocks along for the short page to reach a third.
std::optional<PageBreak> findShortChapterEnd(QTextDocument& doc, double pageHeight)
{
    for (QTextBlock end = doc.begin(); end.isValid(); end = end.next()) {
        const QTextBlock next = end.next();
        if (next.isValid() && next.blockFormat().headingLevel() != 1)
            continue;
        const int page = lastPageOf(doc, end, pageHeight);
        const double pageTop = page * pageHeight;
        const double filled = extentOf(doc, end).bottom() - pageTop;
        if (filled >= pageHeight / 3)
            continue;
        QTextBlock first = outermost(end);
        while (first.previous().isValid()
            && pageOf(doc, outermost(first.previous()), pageHeight) == page)
            first = outermost(first.previous());
        if (first.blockFormat().headingLevel() > 0 || !first.previous().isValid())
            continue; // the page starts with a heading of its own
        QTextBlock moved = outermost(first.previous());
        while (pageTop - extentOf(doc, moved).top() + filled < pageHeight / 3) {
            if (!moved.previous().isValid()
                || pageOf(doc, outermost(moved.previous()), pageHeight) != page - 1)
                break;
            moved = outermost(moved.previous());
        }
        if (pageOf(doc, moved, pageHeight) != page - 1)
            continue;
        if (const auto pageBreak
            = breakBefore(doc, moved, QTextCursor(moved).currentTable() != nullptr, pageHeight))
            return pageBreak;
    }
    return std::nullopt;
}

// QTextDocument knows no "keep with next" and no "keep together". Finds the first heading
// that ends a page while the text under it starts on the next one; or else the first table
// shorter than a page that runs over onto the next page, leaving its last rows alone there.
// Last, a chapter's end that is left nearly alone on a page takes some of the page before
// along (findShortChapterEnd). Paragraphs may run over; splitParagraphsAtPageBreaks deals
// with them once the layout has settled.
std::optional<PageBreak> findPageBreak(QTextDocument& doc, double pageHeight)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!isHeading(block))
            continue;
        const QTextBlock next = block.next();
        if (next.isValid() && pageOf(doc, next, pageHeight) != pageOf(doc, block, pageHeight))
            return PageBreak { PageBreak::beforeHeading, headingOrdinal(block) };
    }
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (QTextTable* table = QTextCursor(block).currentTable()) {
            const QTextBlock first = table->firstCursorPosition().block();
            const QTextBlock last = table->lastCursorPosition().block();
            block = last; // the loop goes on after the table
            const QRectF frame = doc.documentLayout()->frameBoundingRect(table);
            if (pageOf(doc, first, pageHeight) == lastPageOf(doc, last, pageHeight)
                || frame.height() >= pageHeight)
                continue;
            if (const auto pageBreak = breakBefore(doc, first, true, pageHeight))
                return pageBreak;
        }
    }
    return findShortChapterEnd(doc, pageHeight);
}

// Starts a new page before each block whose number is in `blocks`; the first block of a
// table stands for its table. The numbers stay valid from one round of the layout to the
// next: the contents have a row per heading, whatever pages they name.
void breakBeforeBlocks(QTextDocument& doc, const std::set<int>& blocks)
{
    for (const int number : blocks) {
        QTextCursor cursor(doc.findBlockByNumber(number));
        if (QTextTable* table = cursor.currentTable()) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
        } else {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.mergeBlockFormat(format);
        }
    }
    // The layout redoes only the changed blocks and leaves those below them where they were;
    // the whole document is laid out afresh.
    if (!blocks.empty())
        doc.markContentsDirty(0, doc.characterCount());
}

// Makes every paragraph that runs over onto the next page two paragraphs, split where the
// page breaks. The layout draws every line of a block down to the one just above the clip,
// so the last line of a paragraph's first part would otherwise come out again at the top of
// the next page: hidden under the header band, but found by a search and a copy from the
// PDF. The split moves nothing: the second part starts where its first line stood. A list
// item's second part leaves the list (no second bullet) and keeps the item's indent.
void splitParagraphsAtPageBreaks(QTextDocument& doc, double pageHeight)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (!layout || QTextCursor(block).currentTable())
            continue;
        const int firstPage = pageOf(doc, block, pageHeight);
        int line = 1;
        while (line < layout->lineCount() && pageOfLine(doc, block, line, pageHeight) == firstPage)
            ++line;
        if (line >= layout->lineCount())
            continue;
        QTextCursor cursor(&doc);
        cursor.setPosition(block.position() + layout->lineAt(line).textStart());
        QTextBlockFormat first = block.blockFormat();
        QTextBlockFormat second = first;
        first.setBottomMargin(0);
        second.setTopMargin(0);
        second.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextList* list = block.textList();
        cursor.insertBlock(second);
        if (list) {
            QTextBlockFormat outside = cursor.block().blockFormat();
            outside.setIndent(list->format().indent());
            list->remove(cursor.block());
            cursor.setBlockFormat(outside);
        }
        QTextCursor(block).setBlockFormat(first);
        doc.markContentsDirty(0, doc.characterCount());
    }
}

// The source with a page break before each heading whose ordinal is in `breaks`. Breaking in
// the source and laying out afresh is sturdier than editing the laid-out document.
QString withPageBreaks(const QString& html, const std::set<int>& breaks)
{
    static const QRegularExpression heading(QStringLiteral("<h([12])>"));
    QString result;
    int ordinal = -1;
    qsizetype last = 0;
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ++ordinal;
        result += html.mid(last, m.capturedStart() - last);
        result += breaks.count(ordinal)
            ? QStringLiteral("<h%1 style=\"page-break-before: always\">").arg(m.captured(1))
            : m.captured(0);
        last = m.capturedEnd();
    }
    result += html.mid(last);
    return result;
}

// The headings of the laid-out document with the page each one lands on. The heading of the
// table of contents itself is not listed.
std::vector<Heading> findHeadings(QTextDocument& doc, double pageHeight)
{
    std::vector<Heading> headings;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!isHeading(block))
            continue;
        headings.push_back({ block.blockFormat().headingLevel(), block.text().trimmed(),
            pageOf(doc, block, pageHeight) + 1 });
    }
    return headings;
}

bool samePages(const std::vector<Heading>& a, const std::vector<Heading>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].page != b[i].page)
            return false;
    }
    return true;
}

bool writeDepfile(const Options& options, const QStringList& inputs)
{
    auto escape = [](QString path) { return path.replace(QLatin1Char(' '), QLatin1String("\\ ")); };
    QString text = escape(options.out) + QLatin1Char(':');
    for (const QString& input : inputs)
        text += QLatin1String(" \\\n  ") + escape(QFileInfo(input).absoluteFilePath());
    text += QLatin1Char('\n');
    QFile file(options.depfile);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Qt stamps the PDF with the local time it was written; the date given takes its place, in UTC,
// so the manual is the same in every time zone.
bool stampCreationDate(const QString& pdf, std::optional<qint64> date)
{
    if (!date)
        return true;
    QFile file(pdf);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const std::optional<QByteArray> stamped
        = vorlik::manual::StampCreationDate(file.readAll(), *date);
    return stamped && file.seek(0) && file.resize(0) && file.write(*stamped) == stamped->size();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parseArguments(app.arguments());
    if (!options) {
        std::fprintf(stderr,
            "usage: vorlik-manual-gen --html <file> --images <folder> --out "
            "<file.pdf> [--depfile <file>] [--date <seconds since 1970>]\n");
        return 2;
    }

    QFile source(options->html);
    if (!source.open(QIODevice::ReadOnly)) {
        note(QStringLiteral("cannot read %1").arg(options->html));
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());

    // Without shaping Latin text gets no ligatures: "öffnen" stays six letters in the PDF's
    // text, so searching the manual and copying from it work.
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setStyleStrategy(QFont::PreferNoShaping);
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setUseDesignMetrics(true);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("vorlik-icon")),
        vorlik::icon::render(512));
    html = numberHeadings(html);
    const Figures figures = resolveFigures(html, doc, options->images);

    const QString tocMarker = QStringLiteral("<!--INHALT-->");
    if (!html.contains(tocMarker)) {
        note(QStringLiteral("%1 has no %2 marker").arg(options->html, tocMarker));
        return 1;
    }

    const QString tmp = options->out + QStringLiteral(".tmp");
    QPdfWriter writer(tmp);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(22, 14, 22, 14), QPageLayout::Millimeter));
    writer.setTitle(QString::fromUtf8(kDocumentTitle));
    writer.setCreator(QStringLiteral("VORLIK Sudoku"));

    // The header and footer bands take 12 mm each inside the margins; the text gets the rest.
    const QRect page = writer.pageLayout().paintRectPixels(kResolution);
    const int band = static_cast<int>(12.0 / 25.4 * kResolution);
    const QRectF body(0, band, page.width(), page.height() - 2 * band);

    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(body.size());

    // The contents need the page numbers, and the page numbers depend on the contents' length
    // and on headings moved to the next page. Lay out afresh until nothing moves any more; two
    // or three rounds normally do.
    std::set<int> breaks;
    std::set<int> blockBreaks;
    std::vector<Heading> headings;
    {
        QString probe = html;
        probe.replace(tocMarker, QString());
        doc.setHtml(probe);
        headings = findHeadings(doc, body.height());
    }
    for (int round = 0;; ++round) {
        if (round == 100) {
            note(QStringLiteral("the page layout does not settle"));
            return 1;
        }
        QString full = withPageBreaks(html, breaks);
        full.replace(tocMarker, tableOfContents(headings));
        doc.setHtml(full);
        breakBeforeBlocks(doc, blockBreaks);
        if (const std::optional<PageBreak> more = findPageBreak(doc, body.height())) {
            auto& into = more->kind == PageBreak::beforeHeading ? breaks : blockBreaks;
            if (!into.insert(more->where).second) {
                note(QStringLiteral("the page layout does not settle"));
                return 1;
            }
            continue;
        }
        const std::vector<Heading> placed = findHeadings(doc, body.height());
        if (samePages(placed, headings))
            break;
        headings = placed;
    }

    splitParagraphsAtPageBreaks(doc, body.height());
    if (!samePages(findHeadings(doc, body.height()), headings)) {
        note(QStringLiteral("splitting the paragraphs at the page breaks moved a heading"));
        return 1;
    }

    const int pageCount = doc.pageCount();
    QPainter painter;
    if (!painter.begin(&writer)) {
        note(QStringLiteral("cannot write %1").arg(options->out));
        return 1;
    }
    QFont small = font;
    small.setPointSize(8);
    const QColor grey(0x50, 0x50, 0x50);
    for (int p = 1; p <= pageCount; ++p) {
        if (p > 1)
            writer.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - (p - 1) * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, (p - 1) * body.height(), body.width(), body.height());
        // The layout draws every line that touches the page; the clip keeps the last line of
        // the previous page out of this page's header band.
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        if (p == 1)
            continue; // the title page stays bare

        QString chapter;
        for (const Heading& h : headings) {
            if (h.level == 1 && h.page <= p)
                chapter = h.text;
        }
        painter.setFont(small);
        painter.setPen(grey);
        const QRectF header(0, 0, page.width(), band * 0.6);
        painter.drawText(
            header, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(kDocumentTitle));
        painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, chapter);
        painter.drawLine(QPointF(0, band * 0.7), QPointF(page.width(), band * 0.7));
        const QRectF footer(0, page.height() - band * 0.6, page.width(), band * 0.6);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Seite %1 von %2").arg(p).arg(pageCount));
    }
    if (!painter.end()) {
        note(QStringLiteral("cannot write %1").arg(options->out));
        QFile::remove(tmp);
        return 1;
    }

    if (!stampCreationDate(tmp, options->date)) {
        note(QStringLiteral("cannot write the creation date into %1").arg(options->out));
        QFile::remove(tmp);
        return 1;
    }

    // Replace the old manual only once the new one is complete.
    QFile::remove(options->out);
    if (!QFile::rename(tmp, options->out)) {
        note(QStringLiteral("cannot write %1").arg(options->out));
        QFile::remove(tmp);
        return 1;
    }
    if (!options->depfile.isEmpty()
        && !writeDepfile(*options, QStringList(options->html) + figures.pictures)) {
        note(QStringLiteral("cannot write %1").arg(options->depfile));
        return 1;
    }
    std::printf("vorlik-manual-gen: %d pages, %d of %d pictures\n", pageCount, figures.placed,
        static_cast<int>(figures.pictures.size()));
    return 0;
}
