#pragma once
// Export filters: ways to save a prepared report in a foreign format. A filter is offered in
// the save dialog of the previews that share its registry (the program's services) for as long
// as it exists; the program makes it exist by holding the filter object (PdfExport) beside its
// report, the way a form holds a component. GUI thread only.

#include "print/report/page.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorlik::report {

class ExportFilter;

// The filters that exist now, in the order they were made.
class ExportFilterRegistry
{
public:
    ExportFilterRegistry() = default;
    ExportFilterRegistry(const ExportFilterRegistry&) = delete;
    ExportFilterRegistry& operator=(const ExportFilterRegistry&) = delete;

    std::vector<const ExportFilter*> Filters() const { return m_filters; }
    // The save dialog's list of file types: the own format, then every filter.
    QStringList SaveFilterList() const;

private:
    friend class ExportFilter;
    std::vector<const ExportFilter*> m_filters;
};

class ExportFilter
{
public:
    ExportFilter(const ExportFilter&) = delete;
    ExportFilter& operator=(const ExportFilter&) = delete;
    virtual ~ExportFilter() = default;

    // The entry of the save dialog's list of file types, e.g. "Adobe Acrobat PDF  (*.pdf)".
    virtual QString Description() const = 0;
    // The file mask, e.g. "*.pdf".
    virtual QString Mask() const = 0;
    // Writes the pages to the file; throws ReportError when it cannot.
    virtual void Export(const ReportPages& report, const QString& path) const = 0;

protected:
    explicit ExportFilter(ExportFilterRegistry& registry)
        : m_registry(registry)
    { }
    // Derived classes register when fully built and unregister before they are torn down.
    void Register();
    void Unregister();

private:
    ExportFilterRegistry& m_registry;
};

// The facility's own save format, always offered first.
inline const QString kPreparedReportFilter = QStringLiteral("Vorbereiteter Bericht (*.lrp)");
inline const QString kPreparedReportSuffix = QStringLiteral("lrp");

// The file mask of an entry of that list, the text in its last parentheses ("*.pdf"), or an
// empty text when it has none.
QString FilterMask(const QString& filter);

} // namespace vorlik::report
