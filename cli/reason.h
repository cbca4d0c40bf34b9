#pragma once
// The system's reason for a failure in English. The command-line tools and the report facility
// speak English; the reason they join to their words is English too, whatever the locale the
// program runs in (the C library words it in the desktop's language once a program has set its
// locale, as every Qt program does).

#include <string>

namespace vorlik::cli {

// The C library's words for an error number in the C locale ("No such file or directory").
std::string EnglishReason(int error);

// The English words for a reason the C library gave in the program's locale (Qt's
// errorString() passes them on): "Datei oder Verzeichnis nicht gefunden" becomes "No such file
// or directory". A reason that is no error number's words is returned as it is.
std::string ToEnglishReason(const std::string& reason);

} // namespace vorlik::cli
