// The PDF of the Sudoku page, read back with pdftotext: the text must be real text, and the
// digits must stand in their rows and columns, each in the middle of its cell.

#include "print/report/pdfexport.h"
#include "print/report/reporterror.h"
#include "support.h"

#include <QFile>
#include <QRegularExpression>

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

} // namespace
} // namespace vorlik::report::test
