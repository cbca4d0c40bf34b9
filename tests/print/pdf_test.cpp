// The PDF of the Sudoku page, read back with pdftotext: the text must be real text, and the
// digits must stand in their rows and columns, each in the middle of its cell. Texts laid out
// once are reused for texts of the same style, and the PDF's streams are deflated at a level
// of their own: both are checked on pages of their own.

#include "print/report/pdfexport.h"
#include "print/report/reporterror.h"
#include "support.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace vorlik::report::test {
namespace {

// Both boards are 81 characters, row by row, so the cell at zero-based row r and column c is
// character r * 9 + c.
const QString kSolved = QStringLiteral("534678912672195348198342567859761423426853791"
                                       "713924856961537284287419635345286179");
// A dot is a cell without a digit; 51 dots leave 30 digits.
const QString kPuzzle = QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6"
                                       ".6....28....419..5....8..79");

// Runs the whole way from template to PDF and leaves `report` loaded and prepared, so a caller can
// go on to read its template or export it again. The file name is fixed: a second call with the
// same folder writes to the same path.
QString Exported(
    Report& report, const QTemporaryDir& dir, const QString& difficulty, const QString& board)
{
    report.LoadFromFile(SudokuTemplate());
    report.SetTitle(QStringLiteral("VORLIK Sudoku"));
    report.OnGetValue
        = BoardHandler(report, difficulty, QStringLiteral("© 2026 VORLIK Test"), board);
    // Pages must be prepared before the export, since ExportPdf throws ReportError when there are
    // none.
    EXPECT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("sudoku.pdf"));
    report.ExportPdf(pdf);
    return pdf;
}

TEST(SudokuPdf, HoldsTitleDifficultyAndTheBoardRowByRow)
{
    QTemporaryDir dir;
    Report report;
    const QString text = PdfToText(Exported(report, dir, QStringLiteral("sehr schwer"), kSolved),
        { QStringLiteral("-layout") });
    QStringList lines;
    // The -layout option pads with blanks to imitate the page; simplified() collapses each run to
    // one, so the first row reads "5 3 4 6 7 8 9 1 2".
    for (const auto& line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    SCOPED_TRACE(text.toStdString());
    // Title, difficulty, the nine rows, the footer: in this order, nothing between.
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("VORLIK Sudoku"));
    EXPECT_EQ(lines[1], QStringLiteral("Schwierigkeitsgrad: sehr schwer"));
    for (int row = 0; row < 9; ++row) {
        QStringList digits;
        for (int column = 0; column < 9; ++column)
            digits << kSolved.mid(row * 9 + column, 1);
        EXPECT_EQ(lines[2 + row], digits.join(u' ')) << "row " << row + 1;
    }
    EXPECT_TRUE(lines[11].contains(QStringLiteral("© 2026 VORLIK Test")));
}

TEST(SudokuPdf, PutsEachDigitInTheMiddleOfItsCell)
{
    QTemporaryDir dir;
    Report report;
    const QString text = PdfToText(
        Exported(report, dir, QStringLiteral("leicht"), kPuzzle), { QStringLiteral("-bbox") });

    // Where the template puts the cells, in points from the paper's corner.
    const Page& page = report.Template().pages[0];
    // Template lengths are millimetres, pdftotext boxes are points: 72 points to an inch of 25.4
    // mm, about 2.83 per mm.
    constexpr double kPt = 72 / 25.4;
    std::map<QString, QRectF> cells;
    QRectF grid;
    for (const auto& object : page.objects) {
        const auto* t = std::get_if<TextObject>(&object);
        // A board cell is a text object made of one part whose text starts with p_; that text is
        // the key later looked up through CellName.
        if (t && t->parts.size() == 1 && t->parts[0].text.startsWith(QLatin1String("p_"))) {
            // Object positions count from the margins' corner, so the margins are added to measure
            // from the paper's corner.
            const QRectF rect
                = t->rect.translated(page.setup.margins.left(), page.setup.margins.top());
            cells[t->parts[0].text] = QRectF(rect.topLeft() * kPt, rect.size() * kPt);
            // Uniting with the initially null rectangle yields the first cell, after which the
            // grid grows to enclose them all.
            grid |= cells[t->parts[0].text];
        }
    }
    // The map is keyed by name, so a duplicate name would also bring the count below 81.
    ASSERT_EQ(cells.size(), 81u);

    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int found = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // Skips words outside the board, such as the title and footer.
        if (!grid.contains(box.center()))
            continue;
        ++found;
        SCOPED_TRACE(m.captured(0).toStdString());
        // A centre 2.5 cell heights below the top truncates to 2 and becomes row 3. One exactly on
        // the bottom edge would give 10, which the assertion below stops before the lookups.
        const int row = int((box.center().y() - grid.top()) / (grid.height() / 9)) + 1;
        const int column = int((box.center().x() - grid.left()) / (grid.width() / 9)) + 1;
        ASSERT_TRUE(row >= 1 && row <= 9 && column >= 1 && column <= 9);
        // Row 1, column 5 reads index 4, a 7. A digit printed in an empty cell fails here too,
        // because the board has a dot there.
        EXPECT_EQ(m.captured(5), kPuzzle.mid((row - 1) * 9 + column - 1, 1));
        const QPointF middle = cells.at(CellName(row, column)).center();
        // The tolerance is 1 mm across and 1.5 mm down, converted to points.
        EXPECT_NEAR(box.center().x(), middle.x(), 1.0 * kPt);
        EXPECT_NEAR(box.center().y(), middle.y(), 1.5 * kPt);
    }
    // The loop checks just the words it meets, so this count is what notices a missing digit: 81 -
    // 51 = 30.
    EXPECT_EQ(found, 81 - kPuzzle.count(u'.'));
}

TEST(SudokuPdf, ExportNeedsPagesAndAWritableFile)
{
    QTemporaryDir dir;
    Report empty;
    EXPECT_THROW(empty.ExportPdf(dir.filePath(QStringLiteral("none.pdf"))), ReportError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));

    Report report;
    // Prepares the pages first, so that the failure below comes from the path and not from an
    // empty report.
    Exported(report, dir, QStringLiteral("mittel"), kPuzzle);
    const QString blocked = dir.filePath(QStringLiteral("no/such/folder/x.pdf"));
    try {
        report.ExportPdf(blocked);
        ADD_FAILURE() << "exported";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(blocked)) << e.what();
    }
}

// One text in boxes of different sizes, alignments, font sizes and weights, one after the other
// on a page: each must be laid out for its own box and style, not take the layout of the one
// before it.
TEST(PagePdf, EachTextIsLaidOutForItsOwnBoxAndStyle)
{
    struct Case
    {
        QRectF rect; // mm from the corner of the printable area
        Qt::Alignment alignment;
        double points;
        bool bold;
    };
    const std::vector<Case> cases = {
        { { 10, 10, 60, 14 }, Qt::AlignLeft, 12, false },
        { { 10, 30, 60, 14 }, Qt::AlignRight, 12, false },
        { { 10, 50, 60, 14 }, Qt::AlignHCenter, 12, false },
        { { 10, 70, 30, 14 }, Qt::AlignHCenter, 12, false },
        { { 10, 90, 60, 14 }, Qt::AlignLeft, 24, false },
        { { 10, 110, 60, 14 }, Qt::AlignLeft, 24, true },
    };
    Page page;
    for (const Case& c : cases) {
        TextObject text;
        text.rect = c.rect;
        text.alignment = c.alignment | Qt::AlignVCenter;
        text.fontSize = c.points;
        text.bold = c.bold;
        text.text = QStringLiteral("47");
        page.objects.emplace_back(text);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("boxes.pdf"));
    WritePdf(ReportPages { QStringLiteral("Kästen"), { page } }, pdf);
    const QString text = PdfToText(pdf, { QStringLiteral("-bbox") });
    SCOPED_TRACE(text.toStdString());

    constexpr double kPt = 72 / 25.4;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">47</word>"));
    std::vector<QRectF> words;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        words.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    ASSERT_EQ(words.size(), cases.size());
    std::sort(words.begin(), words.end(),
        [](const QRectF& a, const QRectF& b) { return a.center().y() < b.center().y(); });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i + 1));
        const Case& c = cases[i];
        const QMarginsF& margins = page.setup.margins;
        const QRectF box = c.rect.translated(margins.left(), margins.top());
        const QRectF expected(box.topLeft() * kPt, box.size() * kPt);
        const QRectF& got = words[i];
        EXPECT_NEAR(got.center().y(), expected.center().y(), 0.2 * c.points);
        EXPECT_NEAR(got.height(), 1.16 * c.points, 0.1 * c.points);
        if (c.alignment == Qt::AlignLeft)
            EXPECT_NEAR(got.left(), expected.left(), 0.5);
        else if (c.alignment == Qt::AlignRight)
            EXPECT_NEAR(got.right(), expected.right(), 0.5);
        else
            EXPECT_NEAR(got.center().x(), expected.center().x(), 0.5);
    }
    // DejaVu Sans Bold's digits are a tenth wider than the regular ones.
    EXPECT_GT(words[5].width(), 1.05 * words[4].width());
}

// The page streams of our PDFs are deflated at a faster level than zlib's default; nothing else
// that deflates at the default level is touched, before or after a PDF is written.
TEST(PagePdf, StreamsAreDeflatedFastAndOtherStreamsKeepTheDefaultLevel)
{
    QByteArray data;
    for (int i = 0; i < 4000; ++i)
        data += QByteArray::number(i * 37 % 1000) + " 0 Td <00" + QByteArray::number(i % 9 + 10)
            + "> Tj\n";
    const QByteArray before = qCompress(data);
    EXPECT_EQ(before, qCompress(data, 6));
    EXPECT_NE(before, qCompress(data, 3));

    QTemporaryDir dir;
    Report report;
    QFile file(Exported(report, dir, QStringLiteral("mittel"), kSolved));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    int deflated = 0;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0;
         at = pdf.indexOf("/FlateDecode", at + 1)) {
        const qsizetype stream = pdf.indexOf("stream\n", at) + 7;
        ASSERT_GE(stream, 7);
        // The second byte of a zlib stream tells its level: 0x9c the default, 0x5e levels 2-5.
        EXPECT_EQ(pdf.mid(stream, 2), QByteArray("\x78\x5e")) << "stream at " << stream;
        ++deflated;
    }
    EXPECT_GE(deflated, 2); // the page and a font at least
    EXPECT_EQ(qCompress(data), before);
}

} // namespace
} // namespace vorlik::report::test
