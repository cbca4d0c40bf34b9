/*
 * Words error numbers in the C locale, and recognises an already worded reason by comparing it
 * with strerror's text for one number after another.
 */
#include "cli/reason.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace vorlik::cli {

namespace {

// Linux's error numbers end below this.
constexpr int kLastError = 200;

locale_t cLocale()
{
    // Made once and kept until the program ends; if it is null, EnglishReason falls back to the
    // current locale's words.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::string EnglishReason(int error)
{
    if (cLocale() == static_cast<locale_t>(nullptr))
        return std::strerror(error);
    return ::strerror_l(error, cLocale());
}

std::string ToEnglishReason(const std::string& reason)
{
    for (int error = 1; error < kLastError; ++error) {
        if (reason == std::strerror(error))
            return EnglishReason(error);
    }
    return reason;
}

} // namespace vorlik::cli
