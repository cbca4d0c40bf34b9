#pragma once

// The creation date of a PDF that QPdfWriter wrote, set to a given moment.

#include <QByteArray>

#include <optional>

namespace vorlik::manual {

// Returns the PDF with its /CreationDate set to `date` (seconds since 1970), written in UTC
// (D:YYYYMMDDhhmmssZ), or nothing when the file has no creation date and cross-reference table
// of the form Qt writes. The writer puts the local time with the zone's offset after the digits
// (Z in UTC, +01'00' in Berlin), so the entry's length depends on the zone; the offsets in the
// cross-reference table behind it are moved by the difference. The result is the same bytes in
// every time zone.
std::optional<QByteArray> StampCreationDate(QByteArray pdf, qint64 date);

} // namespace vorlik::manual
