#include "print/report/report.h"

#include "print/report/pagexml.h"
#include "print/report/pdfexport.h"
#include "print/report/previewwindow.h"

#include <QApplication>
#include <QDateTime>

namespace vorlik::report {

namespace {

Report::PreviewHook& previewHook()
{
    static Report::PreviewHook hook;
    return hook;
}

// What a reference resolves to when the handler leaves it alone; invalid when unknown.
QVariant ownVariable(
    const QString& name, std::size_t page, std::size_t pageCount, const QDateTime& started)
{
    if (name == QLatin1String("PAGE#"))
        return QString::number(page);
    if (name == QLatin1String("TOTALPAGES"))
        return QString::number(pageCount);
    if (name == QLatin1String("DATE"))
        return started.toString(QStringLiteral("yyyy-MM-dd"));
    if (name == QLatin1String("TIME"))
        return started.toString(QStringLiteral("HH:mm"));
    return {};
}

} // namespace

void Report::LoadFromFile(const QString& path)
{
    ReportPages loaded = ReadPageFile(path, PageFileKind::Template);
    if (!loaded.title.isEmpty())
        m_title = loaded.title;
    m_template = std::move(loaded);
}

bool Report::PrepareReport()
{
    m_prepared = ReportPages { m_title, {} };
    m_lastError.clear();
    const QDateTime started = QDateTime::currentDateTime();
    const std::size_t pageCount = m_template.pages.size();
    for (std::size_t index = 0; index < pageCount; ++index) {
        const Page& source = m_template.pages[index];
        Page page { source.setup, {} };
        page.objects.reserve(source.objects.size());
        for (const auto& object : source.objects) {
            const auto* templateText = std::get_if<TextObject>(&object);
            if (!templateText) {
                page.objects.push_back(object);
                continue;
            }
            // The built text keeps everything but the parts it is built from.
            const TextObject& from = *templateText;
            TextObject built { from.rect, from.fontFamily, from.fontSize, from.bold, from.italic,
                from.alignment, from.color, {}, {} };
            QString result;
            for (const auto& part : from.parts) {
                if (!part.isVariable) {
                    result += part.text;
                    continue;
                }
                QVariant value;
                if (OnGetValue)
                    OnGetValue(part.text, value);
                if (!value.isValid())
                    value = ownVariable(part.text, index + 1, pageCount, started);
                if (!value.isValid()) {
                    m_lastError = QStringLiteral("Undefined symbol: ") + part.text;
                    return false;
                }
                result += value.toString();
            }
            built.text = std::move(result);
            page.objects.emplace_back(std::move(built));
        }
        m_prepared.pages.push_back(std::move(page));
    }
    return true;
}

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

void Report::ExportPdf(const QString& path) const
{
    WritePdf(m_prepared, path);
}

void Report::SetPreviewHook(PreviewHook hook)
{
    previewHook() = std::move(hook);
}

} // namespace vorlik::report
