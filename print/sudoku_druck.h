#pragma once
// The print command of the main window: it loads the page template "Sudoku.lrf" from the
// executable's folder, lets the report ask for its variables and shows the print preview.
// The main window inherits this class; the board reaches the report only through the
// variable requests, so the page shows the board exactly as it is on screen.

#include "board/sudokuboard.h"
#include "print/report/pdfexport.h"
#include "print/report/report.h"

#include <QString>
#include <QVariant>

#include <string>

namespace vorlik {

class TSudokuDruck
{
public:
    // The value panels by row and column, and the name of the difficulty of the last game;
    // both belong to the window and outlive this part of it.
    TSudokuDruck(const MeinArray& horzPanel, const std::string& schwierigkeitsgrad);
    virtual ~TSudokuDruck() = default;
    TSudokuDruck(const TSudokuDruck&) = delete;
    TSudokuDruck& operator=(const TSudokuDruck&) = delete;

    report::Report frReport1;
    report::PdfExport frTNPDFExport1;

    void Drucken();
    void frReport1GetValue(const QString& ParName, QVariant& ParValue);

    // The folder the template is loaded from, with a trailing separator: the folder of the
    // running executable.
    static QString ReportPfad();

private:
    const MeinArray& m_horzPanel;
    const std::string& m_schwierigkeitsgrad;
};

} // namespace vorlik
