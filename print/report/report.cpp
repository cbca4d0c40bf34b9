/*
 * Turns a loaded template into finished pages by putting values in place of the variable
 * references in its texts. LoadFromFile fills the template, PrepareReport builds its pages one by
 * one through PreparePage, and ExportPdf writes what PrepareReport collected, so they are called
 * in that order. PreparePage hands its page to the caller and changes no member but the error
 * text.
 */
#include "print/report/report.h"

#include "print/report/pagexml.h"
#include "print/report/pdfexport.h"
#include <QDateTime>

#include <stdexcept>

namespace vorlik::report {

namespace {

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

Report::Report(const widgets::Services& services)
    : m_runPreview(services.runPreview)
    , m_exportFilters(services.exportFilters)
{ }

void Report::LoadFromFile(const QString& path)
{
    ReportPages loaded = ReadPageFile(path, PageFileKind::Template);
    // The title has to be read before the move below takes the contents of loaded.
    if (!loaded.title.isEmpty())
        m_title = loaded.title;
    m_template = std::move(loaded);
}

bool Report::PrepareReport()
{
    m_prepared = ReportPages { m_title, {} };
    // Taken once, so that DATE and TIME agree on all pages even if building runs past midnight.
    const QDateTime started = QDateTime::currentDateTime();
    const std::size_t pageCount = m_template.pages.size();
    // PreparePage clears this too, but a template without pages never reaches it, and an old error
    // would stay.
    m_lastError.clear();
    for (std::size_t index = 0; index < pageCount; ++index) {
        std::optional<Page> page = PreparePage(index, index + 1, pageCount, started);
        if (!page)
            return false;
        m_prepared.pages.push_back(std::move(*page));
    }
    return true;
}

std::optional<Page> Report::PreparePage(
    std::size_t index, std::size_t pageNumber, std::size_t totalPages, const QDateTime& started)
{
    m_lastError.clear();
    if (index >= m_template.pages.size()) {
        m_lastError = QStringLiteral("The template has no page %1").arg(index + 1);
        return std::nullopt;
    }
    const Page& source = m_template.pages[index];
    Page page { source.setup, {} };
    page.objects.reserve(source.objects.size());
    for (const auto& object : source.objects) {
        const auto* text = std::get_if<TextObject>(&object);
        if (!text) {
            page.objects.push_back(object);
            continue;
        }
        // The built text keeps everything but the parts it is built from; they are not copied.
        TextObject built { text->rect, text->fontFamily, text->fontSize, text->bold, text->italic,
            text->alignment, text->color, {}, {} };
        // With the parts "Page ", PAGE#, "/" and TOTALPAGES, page 2 of 5 becomes "Page 2/5".
        QString result;
        for (const auto& part : text->parts) {
            if (!part.isVariable) {
                result += part.text;
                continue;
            }
            QVariant value;
            if (OnGetValue)
                OnGetValue(part.text, value);
            // Validity counts, not emptiness: an empty string from the handler stays, and a
            // handler that answers PAGE# itself overrides the built-in number.
            if (!value.isValid())
                value = ownVariable(part.text, pageNumber, totalPages, started);
            if (!value.isValid()) {
                m_lastError = QStringLiteral("Undefined symbol: ") + part.text;
                return std::nullopt;
            }
            result += value.toString();
        }
        built.text = std::move(result);
        page.objects.emplace_back(std::move(built));
    }
    return page;
}

void Report::ExportPdf(const QString& path) const
{
    WritePdf(m_prepared, path);
}

} // namespace vorlik::report
