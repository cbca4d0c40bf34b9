#pragma once
// The print command of the main window: it loads the page template "Sudoku.lrf" from the
// executable's folder, lets the report ask for its variables and shows the print preview.
// The main window inherits this class. The print command reads the board's captions once,
// before the report is built, and the report's variable requests are answered from that copy,
// so the page shows the board exactly as it is on screen.

#include "engine/sudoku_engine.h"
#include "print/report/pdfexport.h"
#include "print/report/report.h"
#include "print/reportvariables.h"
#include "widgets/services.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <string>

namespace vorlik {

class TSudokuDruck
{
public:
    // The window's services (the preview's loop and export filters), what the board shows now
    // (the window's ZahlPanel captions), and the name of the difficulty of the last game, which
    // belongs to the window and outlives this part of it.
    TSudokuDruck(const widgets::Services& services, std::function<TCaptionAr()> boardCaptions,
        const std::string& schwierigkeitsgrad);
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
    std::function<TCaptionAr()> m_boardCaptions;
    const std::string& m_schwierigkeitsgrad;
    // The variables of the page being printed, read by Drucken.
    ReportValues m_werte;
};

} // namespace vorlik
