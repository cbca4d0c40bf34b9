// Writes the PDF of a sample puzzle through a template and, with --preview, shows the print
// preview: a way to look at the page while working on the template or the facility.
//   vorlik_report_sample <template> <out.pdf> [81-character puzzle] [--preview] [--find TEXT]

#include "print/report/pdfexport.h"
#include "print/report/previewwindow.h"
#include "print/report/report.h"

#include <QApplication>

#include <cstdio>
#include <memory>

// Turns a template and a puzzle into a PDF and, on request, opens the print preview on the same
// prepared pages. The options are taken out of the argument list first, so what remains is
// positional: template, output file, puzzle. Services have to be filled in before the report is
// built from them, and the pages must be prepared before export and preview. Wrong arguments end
// with 2, an exception with 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool preview = args.removeAll(QStringLiteral("--preview")) > 0;
    QString find;
    if (const auto at = args.indexOf(QStringLiteral("--find")); at >= 0 && at + 1 < args.size()) {
        // The text is taken out before its flag; the other way round, the index of the text would
        // shift by one.
        find = args.takeAt(at + 1);
        args.removeAt(at);
        preview = true;
    }
    if (args.size() < 2) {
        std::fprintf(stderr,
            "usage: vorlik_report_sample <template> <out.pdf> [puzzle] [--preview] [--find "
            "TEXT]\n");
        return 2;
    }
    const QString board = args.value(2,
        QStringLiteral(
            "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"));
    // The handler below reads up to index 8 * 9 + 8 = 80, so a shorter puzzle would be read past
    // its end.
    if (board.size() != 81) {
        std::fprintf(stderr, "the puzzle needs 81 characters\n");
        return 2;
    }
    try {
        // The preview in its own modal loop; with --find it is shown first and the text looked
        // up.
        vorlik::widgets::Services services;
        services.exportFilters = std::make_shared<vorlik::report::ExportFilterRegistry>();
        services.runPreview = [&find](vorlik::report::PreviewWindow& window) {
            if (!find.isEmpty()) {
                window.show();
                window.FindNext(find);
            }
            window.exec();
        };
        vorlik::report::Report report(services);
        vorlik::report::PdfExport pdf(*services.exportFilters);
        report.LoadFromFile(args[0]);
        report.SetPreview(nullptr);
        // Set after loading, because a title stored in the template replaces an earlier one.
        report.SetTitle(QStringLiteral("VORLIK Sudoku"));
        report.OnGetValue = [&](const QString& name, QVariant& value) {
            if (name == QLatin1String("Ueberschrift"))
                value = report.Title();
            else if (name == QLatin1String("Schwierigkeitsgrad"))
                value = QStringLiteral("mittel");
            else if (name == QLatin1String("Fusszeile"))
                value = QStringLiteral("© 2026 VORLIK Spiele");
            for (int b = 1; b <= 9; ++b) {
                for (int c = 1; c <= 9; ++c) {
                    // Block b and cell c give the place on the board: p_2_2_0 is row 0, column 4,
                    // which is the 7 in the default puzzle.
                    const int row = 3 * ((b - 1) / 3) + (c - 1) / 3;
                    const int column = 3 * ((b - 1) % 3) + (c - 1) % 3;
                    const QChar digit = board.at(row * 9 + column);
                    if (name == QStringLiteral("p_%1_%2_0").arg(b).arg(c))
                        value = digit.isDigit() && digit != u'0' ? QString(digit) : QString();
                }
            }
        };
        // A calculation error is only reported; the export below still runs with the pages that
        // were finished.
        if (!report.PrepareReport())
            std::fprintf(stderr, "%s\n", qPrintable(report.LastError()));
        report.ExportPdf(args[1]);
        if (preview)
            report.ShowPreparedReport();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
