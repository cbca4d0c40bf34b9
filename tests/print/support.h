#pragma once
// Helpers shared by the report tests: files in a temporary folder, a sample board, and
// pdftotext.

#include "print/report/report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vorlik::report::test {

// The template as the build copied it beside the executables.
QString SudokuTemplate();

// Writes `content` into a file of the folder and returns its full path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content);

// A template of one A4 page per entry of `pages` (each the XML of the page's objects).
QByteArray TemplateXml(const QStringList& pages, const QString& title = QString());

// A text object for TemplateXml.
QString TextXml(const QString& text, double y = 10);

// The variable name of the cell in row i, column j (1..9): p_<b>_<c>_0.
QString CellName(int row, int column);

// A handler that answers the program's variables: title, difficulty, footer and the 81 cells
// from an 81-character board ('1'..'9' digits, anything else empty).
Report::GetValueHandler BoardHandler(
    const Report& report, const QString& difficulty, const QString& footer, const QString& board);

// Runs pdftotext with the given options on a PDF and returns its text; fails the test when the
// program is missing or fails.
QString PdfToText(const QString& pdf, const QStringList& options);

} // namespace vorlik::report::test
