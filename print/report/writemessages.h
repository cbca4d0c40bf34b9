#pragma once
// A failed save, export or print said in German, for the preview window. The report facility's
// own texts are English (the command-line tools show them); the game's player reads these.

#include "print/report/reporterror.h"

#include <QString>

namespace vorlik::report {

// "Fehler beim Exportieren des Berichts: Die Datei kann nicht geschrieben werden: Keine
// Berechtigung (/sys/x.pdf)".
QString GermanText(const WriteFailure& failure);

// The German words for a file system's reason ("Permission denied", or the C library's text in
// the desktop's language); a reason it does not know is returned as it is.
QString GermanReason(const QString& reason);

} // namespace vorlik::report
