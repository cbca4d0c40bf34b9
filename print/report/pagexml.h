#pragma once
// Reading and writing the facility's two XML file formats (see FORMAT.md): templates (.lrf),
// whose texts may hold [Variable] references, and prepared reports (.lrp), whose texts are final.

#include "print/report/page.h"
#include "print/report/reporterror.h"

#include <QString>

#include <vector>

namespace vorlik::report {

enum class PageFileKind { Template, Prepared };

// A file larger than this is refused before it is parsed; a real template is a few dozen KiB.
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxPages = 1000;
inline constexpr std::size_t kMaxObjectsPerPage = 10000;
// Variable references in all texts of a template together.
inline constexpr std::size_t kMaxReferences = 100000;

// Reads a whole file; throws ReportError ("Error while loading report: ...") naming the file
// and, for errors inside the XML, its line and column.
ReportPages ReadPageFile(const QString& path, PageFileKind kind);

// The part of ReadPageFile after the file is read: checks and parses its bytes. `fullPath` is
// the name the error messages give. Time and memory grow linearly with the size of `data`.
ReportPages ParsePageData(const QByteArray& data, const QString& fullPath, PageFileKind kind);

// How a message shows a piece of the file: control characters escaped (\x00), and at most
// kExcerptLength characters, the rest replaced by "…".
inline constexpr qsizetype kExcerptLength = 60;
QString Excerpt(QStringView text);

// At most this many attributes on one element; more is refused before the XML is parsed.
inline constexpr int kMaxAttributes = 16;

// Writes a prepared report; the file is replaced only once it is complete.
void WritePreparedReport(const ReportPages& report, const QString& path);

// Splits a template text into literal parts and variable references. "[[" and "]]" stand for
// literal brackets; a lone "]" is literal as well. Returns an empty string or the reason the
// text is malformed or holds more than `maxReferences` references.
QString ParseTemplateText(
    const QString& text, std::vector<TextPart>& parts, std::size_t maxReferences = kMaxReferences);

// The full path that error messages name.
QString FullPath(const QString& path);

} // namespace vorlik::report
