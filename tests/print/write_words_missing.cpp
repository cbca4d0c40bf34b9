// Compiled by the tests, never linked: a table of failure words in which the last problem's word
// was forgotten. It must not compile; with every word given (WORDS_COMPLETE) it must.
#include "print/report/reporterror.h"

namespace {
[[maybe_unused]] constexpr vorlik::report::WriteWords kWords {
    { "Saving: ", "Exporting: ", "", "Printing on '%2': " },
    { "Cannot write: %1", "No pages", "Cannot start painting", "Cannot start a page",
        "Cannot finish painting", "Already finished", "Unknown file type '%1'"
#ifdef WORDS_COMPLETE
        ,
        "%1"
#endif
    },
};
} // namespace
