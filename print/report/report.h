#pragma once
// The report component: loads a page template, builds its pages while asking the program for
// the values of the template's variables, and shows them in a modal print preview from which
// they are printed, saved or exported.
//
// A text in a template holds literal text and variable references written [Name]. While the
// pages are built, each reference is resolved on its own, in page order:
//   1. the value is set to the unassigned state (an invalid QVariant) and OnGetValue is called
//      with the name exactly as written between the brackets;
//   2. if the handler left it unassigned, the facility's own variables are tried:
//        PAGE#       number of the page being built, from 1
//        TOTALPAGES  number of pages of the template
//        DATE, TIME  when PrepareReport started, as yyyy-MM-dd and HH:mm
//   3. a name still unresolved is a calculation error "Undefined symbol: <name>": building
//      stops, the pages finished before stay, and LastError() tells the error.
// The value is printed as QVariant::toString() gives it; an empty text is a valid answer.
//
// GUI thread only.

#include "print/report/page.h"
#include "widgets/services.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QDateTime;

namespace vorlik::report {

class ExportFilterRegistry;
class PreviewWindow;

class Report
{
public:
    using GetValueHandler = std::function<void(const QString& ParName, QVariant& ParValue)>;

    // A report that builds pages and writes them, but has no preview (the command-line tools).
    Report() = default;
    // A report whose preview runs in the services' preview loop and offers their export
    // filters.
    explicit Report(const widgets::Services& services);

    // Asked for the value of every variable reference while pages are built.
    GetValueHandler OnGetValue;

    // Replaces the template by the one in the file. A non-empty title stored in the template
    // replaces Title. Throws ReportError ("Error while loading report: ..."); on failure the
    // template and the title stay as they were.
    void LoadFromFile(const QString& path);

    // The preview target. Only "none" exists: the facility always uses its own window.
    void SetPreview(std::nullptr_t) { }

    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // Builds the pages of the template. Returns true when every page was built; false after a
    // calculation error (see LastError()), with the pages finished before it kept.
    bool PrepareReport();
    // The calculation error of the last PrepareReport or PreparePage, or an empty text.
    QString LastError() const { return m_lastError; }

    // Builds page `index` (0-based) of the template on its own, as page `pageNumber` of a
    // document of `totalPages` pages: PAGE# and TOTALPAGES answer those two numbers, DATE and
    // TIME the moment `started`. For a program that runs the template many times into one long
    // document and writes each page as soon as it is built; Prepared() is left alone. Returns
    // nothing after a calculation error (see LastError()).
    std::optional<Page> PreparePage(std::size_t index, std::size_t pageNumber,
        std::size_t totalPages, const QDateTime& started);

    // Opens the modal preview, captioned "Vorschau - " + Title, if at least one page was built;
    // returns when it is closed. Without pages it shows nothing and returns at once. A report
    // made without services throws std::logic_error instead of showing pages.
    void ShowPreparedReport();

    // Writes the prepared pages straight into a PDF file, without any dialog. Throws
    // ReportError when there are no pages or the file cannot be written.
    void ExportPdf(const QString& path) const;

    const ReportPages& Template() const { return m_template; }
    const ReportPages& Prepared() const { return m_prepared; }

private:
    std::function<void(PreviewWindow&)> m_runPreview;
    std::shared_ptr<const ExportFilterRegistry> m_exportFilters;
    ReportPages m_template;
    ReportPages m_prepared;
    QString m_title;
    QString m_lastError;
};

} // namespace vorlik::report
