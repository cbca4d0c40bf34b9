// The report's preview window, in a file of its own: a program that only loads templates and
// writes PDFs (the booklet printer) then links no widgets.

#include "print/report/previewwindow.h"
#include "print/report/report.h"

#include <QApplication>

namespace vorlik::report {

namespace {

Report::PreviewHook& previewHook()
{
    static Report::PreviewHook hook;
    return hook;
}

} // namespace

void Report::ShowPreparedReport()
{
    if (m_prepared.pages.empty())
        return;
    PreviewWindow preview(m_prepared, m_title, QApplication::activeWindow());
    if (previewHook())
        previewHook()(preview);
    else
        preview.exec();
}

void Report::SetPreviewHook(PreviewHook hook)
{
    previewHook() = std::move(hook);
}

} // namespace vorlik::report
