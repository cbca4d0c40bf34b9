// vorlik-manual-gen: lays out the German manual from its HTML source and writes it as an A4 PDF.
//
//   vorlik-manual-gen --html <handbuch.html> --images <folder> --out <handbuch.pdf>
//                     [--depfile <file>]
//
// The source is plain HTML for QTextDocument. Every <h1> starts a chapter on a new page and is
// numbered here, every <h2> is numbered within its chapter; the comment <!--INHALT--> becomes
// the table of contents with page numbers. A figure is a paragraph <p class="bild"> with one
// <img>; its picture is looked up in the images folder, where the build leaves screenshots of
// the real window. A missing picture drops its figure with a note in the build log, so the
// manual still builds before the screenshots exist. The page header names the chapter, the
// footer carries the page number. Runs at build time on the offscreen platform.

#include "data/icons/vorlik_icon.h"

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
#include <QTextDocument>
#include <QTextLayout>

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
        else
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

// The page a block starts on, 0-based. A paragraph that does not fit moves its lines, not its
// block, to the next page, so the page is that of the block's first line.
int pageOf(QTextDocument& doc, const QTextBlock& block, double pageHeight)
{
    double top = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout() && block.layout()->lineCount() > 0)
        top += block.layout()->lineAt(0).position().y();
    return static_cast<int>(top / pageHeight);
}

// QTextDocument knows no "keep with next": finds the first heading that ends a page while the
// text under it starts on the next one. Headings are counted in source order, the contents'
// own heading left out.
std::optional<int> findLoneHeading(QTextDocument& doc, double pageHeight)
{
    int ordinal = -1;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if ((level != 1 && level != 2) || block.text().trimmed() == QLatin1String("Inhalt"))
            continue;
        ++ordinal;
        const QTextBlock next = block.next();
        if (next.isValid() && pageOf(doc, next, pageHeight) != pageOf(doc, block, pageHeight))
            return ordinal;
    }
    return std::nullopt;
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
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        const QString text = block.text().trimmed();
        if (text == QLatin1String("Inhalt"))
            continue;
        headings.push_back({ level, text, pageOf(doc, block, pageHeight) + 1 });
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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parseArguments(app.arguments());
    if (!options) {
        std::fprintf(stderr,
            "usage: vorlik-manual-gen --html <file> --images <folder> --out "
            "<file.pdf> [--depfile <file>]\n");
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
        if (const std::optional<int> lone = findLoneHeading(doc, body.height())) {
            breaks.insert(*lone);
            continue;
        }
        const std::vector<Heading> placed = findHeadings(doc, body.height());
        if (samePages(placed, headings))
            break;
        headings = placed;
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
