/*
 * Adds and removes filters in a shared registry of unowned pointers, whose order sets that of the
 * save dialog's entries.
 */
#include "print/report/exportfilter.h"

#include <algorithm>

namespace vorlik::report {

void ExportFilter::Register()
{
    auto& filters = m_registry.m_filters;
    if (std::find(filters.begin(), filters.end(), this) == filters.end())
        filters.push_back(this);
}

void ExportFilter::Unregister()
{
    // Changes nothing when the filter is not listed.
    std::erase(m_registry.m_filters, this);
}

QStringList ExportFilterRegistry::SaveFilterList() const
{
    QStringList list { kPreparedReportFilter };
    for (const auto* filter : m_filters)
        list << filter->Description();
    return list;
}

QString FilterMask(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    // A missing ")" leaves close at -1, below any open that was found, so it ends here too.
    if (open < 0 || close < open)
        return {};
    return filter.sliced(open + 1, close - open - 1).trimmed();
}

} // namespace vorlik::report
