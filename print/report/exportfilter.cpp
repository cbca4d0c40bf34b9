#include "print/report/exportfilter.h"

#include <algorithm>

namespace vorlik::report {

namespace {
std::vector<const ExportFilter*>& registry()
{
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

} // namespace vorlik::report
