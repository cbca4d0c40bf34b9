/*
 * Produces the inputs of the report tests and reads finished PDFs back as text. Objects written by
 * TextXml go through TemplateXml into one template, which WriteFile can put on disk. BoardHandler
 * then answers the template's variables, matching board cells by the names CellName builds.
 * Problems are recorded as non-fatal test failures, so each helper still returns to its caller.
 */
#include "support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace vorlik::report::test {

QString SudokuTemplate()
{
    return QStringLiteral(VORLIK_SUDOKU_TEMPLATE);
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    // The QFile destructor closes and flushes the file on return, so the caller can open the path
    // at once.
    return path;
}

QByteArray TemplateXml(const QStringList& pages, const QString& title)
{
    QString xml
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\"");
    if (!title.isEmpty())
        xml += QStringLiteral(" title=\"%1\"").arg(title);
    xml += QStringLiteral(">\n");
    for (const auto& page : pages)
        xml += QStringLiteral("<page>\n%1\n</page>\n").arg(page);
    xml += QStringLiteral("</report>\n");
    return xml.toUtf8();
}

QString TextXml(const QString& text, double y)
{
    // y goes in before text, so a "%1" inside text stays as it is.
    return QStringLiteral("<text x=\"0\" y=\"%1\" width=\"150\" height=\"10\">%2</text>")
        .arg(y)
        .arg(text);
}

QString CellName(int row, int column)
{
    // Integer division finds the 3x3 block, the remainder the place inside it: row 5, column 7
    // gives block 3 + 2 + 1 = 6 and cell 3 + 0 + 1 = 4, hence p_6_4_0.
    const int block = (row - 1) / 3 * 3 + (column - 1) / 3 + 1;
    const int cell = (row - 1) % 3 * 3 + (column - 1) % 3 + 1;
    return QStringLiteral("p_%1_%2_0").arg(block).arg(cell);
}

Report::GetValueHandler BoardHandler(
    const Report& report, const QString& difficulty, const QString& footer, const QString& board)
{
    // The report is held by reference and must outlive the handler; the strings are copies. An
    // unknown name leaves value untouched.
    return [&report, difficulty, footer, board](const QString& name, QVariant& value) {
        if (name == QLatin1String("Ueberschrift"))
            value = report.Title();
        else if (name == QLatin1String("Schwierigkeitsgrad"))
            value = difficulty;
        else if (name == QLatin1String("Fusszeile"))
            value = footer;
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                if (name == CellName(row, column)) {
                    const QChar c = board.at((row - 1) * 9 + column - 1);
                    value = c >= u'1' && c <= u'9' ? QString(c) : QString();
                }
            }
        }
    };
}

QString PdfToText(const QString& pdf, const QStringList& options)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "pdftotext not found (Debian package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(program, QStringList(options) << pdf << QStringLiteral("-"));
    // waitForFinished also returns false when the program could not be started or is still running
    // after 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace vorlik::report::test
