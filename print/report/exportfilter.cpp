/*
 * Keeps one shared list of non-owning filter pointers, from which the save dialog's file types are
 * built.
 */
#include "print/report/exportfilter.h"

#include <algorithm>

namespace vorlik::report {

namespace {
std::vector<const ExportFilter*>& registry()
{
    // Created on first use, so even a filter registered during static initialisation finds it
    // ready.
    static std::vector<const ExportFilter*> filters;
    return filters;
}
} // namespace

void ExportFilter::Register()
{
    auto& filters = registry();
    if (std::find(filters.begin(), filters.end(), this) == filters.end())
        filters.push_back(this);
}

void ExportFilter::Unregister()
{
    // Does nothing if the filter is not registered.
    std::erase(registry(), this);
}

std::vector<const ExportFilter*> ExportFilters()
{
    return registry();
}

QStringList SaveFilterList()
{
    QStringList list { kPreparedReportFilter };
    for (const auto* filter : registry())
        list << filter->Description();
    return list;
}

QString FilterMask(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    // A missing ")" leaves close at -1, below any found "(", so this covers it too.
    if (open < 0 || close < open)
        return {};
    return filter.sliced(open + 1, close - open - 1).trimmed();
}

} // namespace vorlik::report
