// The report's preview window, in a file of its own: a program that only loads templates and
// writes PDFs (the booklet printer) then links no widgets.

#include "print/report/previewwindow.h"
#include "print/report/report.h"

#include <QApplication>

#include <stdexcept>

namespace vorlik::report {

void Report::ShowPreparedReport()
{
    if (m_prepared.pages.empty())
        return;
    if (!m_runPreview)
        throw std::logic_error("This report has no preview");
    PreviewWindow preview(m_prepared, m_title, QApplication::activeWindow(), m_exportFilters);
    m_runPreview(preview);
}

} // namespace vorlik::report
