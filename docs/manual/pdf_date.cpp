/*
 * Rewrites the creation date inside the bytes of a finished PDF and repairs the offsets that its
 * change of length shifts. StampCreationDate first settles where the date lies and what replaces
 * it, then follows the last startxref to the cross-reference table and walks its entries. Entries
 * have a fixed width and are patched in place during the walk; the two edits that can change the
 * length wait until the end. All work happens on the by-value copy, so a refusal halfway never
 * hands out a half-patched file.
 */
#include "docs/manual/pdf_date.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace vorlik::manual {

namespace {

// A number of the file, as the writer puts it: decimal digits only.
std::optional<qint64> number(const QByteArray& digits)
{
    // Twelve digits hold the ten of a table entry and keep the conversion far from overflow.
    if (digits.isEmpty() || digits.size() > 12)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

} // namespace

std::optional<QByteArray> StampCreationDate(QByteArray pdf, qint64 date)
{
    const QByteArray key = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(key);
    // With two such entries it would be unclear which to set, so both none and several are
    // refused.
    if (at < 0 || pdf.indexOf(key, at + 1) >= 0)
        return std::nullopt;
    const qsizetype value = at + key.size();
    const qsizetype end = pdf.indexOf(')', value);
    static const QRegularExpression written(
        QStringLiteral(R"(^[0-9]{14}(Z|[+-][0-9]{2}'[0-9]{2}'?)?$)"));
    if (end < 0 || !written.match(QString::fromLatin1(pdf.mid(value, end - value))).hasMatch())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(date, QTimeZone::utc());
    const QByteArray stamp
        = moment.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + QByteArrayLiteral("Z");
    // Fourteen digits and the Z make 15; an invalid moment, which formats as an empty string,
    // stops here.
    if (stamp.size() != 15)
        return std::nullopt;

    // The table at the end: "startxref\n<offset>", and at that offset "xref\n" with sections of
    // "<first> <count>\n" and 20-byte entries "oooooooooo ggggg n \n".
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    // Also catches a missing keyword, since -1 is below any end.
    if (startxref < end)
        return std::nullopt;
    qsizetype numberStart = startxref + 9;
    while (numberStart < pdf.size() && (pdf[numberStart] == '\n' || pdf[numberStart] == '\r'))
        ++numberStart;
    qsizetype numberEnd = numberStart;
    while (numberEnd < pdf.size() && pdf[numberEnd] >= '0' && pdf[numberEnd] <= '9')
        ++numberEnd;
    const std::optional<qint64> table = number(pdf.mid(numberStart, numberEnd - numberStart));
    if (!table || *table <= end || *table >= startxref || !pdf.mid(*table).startsWith("xref"))
        return std::nullopt;

    // From 20240102030405+01'00' (21 characters) to 15 gives -6; a value already ending in Z gives
    // 0.
    const qsizetype delta = stamp.size() - (end - value);
    // Without a line break indexOf gives -1 and line becomes 0, which skips the loop and is
    // refused after it.
    qsizetype line = pdf.indexOf('\n', *table) + 1;
    while (line > 0 && line < startxref && !pdf.mid(line).startsWith("trailer")) {
        const qsizetype lineEnd = pdf.indexOf('\n', line);
        const QList<QByteArray> section = pdf.mid(line, lineEnd - line).trimmed().split(' ');
        const std::optional<qint64> count
            = section.size() == 2 && number(section[0]) ? number(section[1]) : std::nullopt;
        if (lineEnd < 0 || !count)
            return std::nullopt;
        line = lineEnd + 1;
        for (qint64 i = 0; i < *count; ++i, line += 20) {
            if (line + 20 > startxref || pdf[line + 10] != ' ' || pdf[line + 16] != ' ')
                return std::nullopt;
            const std::optional<qint64> offset = number(pdf.mid(line, 10));
            if (!offset)
                return std::nullopt;
            // Objects that start before the date keep their place. With a delta of -6, offset 5000
            // becomes 0000004994, again ten digits, so line stays valid.
            if (pdf[line + 17] == 'n' && *offset > at) {
                pdf.replace(
                    line, 10, QByteArray::number(*offset + delta).rightJustified(10, '0', true));
            }
        }
    }
    if (line <= 0 || line >= startxref)
        return std::nullopt;

    // Back to front, so that the positions found above stay right.
    pdf.replace(numberStart, numberEnd - numberStart, QByteArray::number(*table + delta));
    pdf.replace(value, end - value, stamp);
    return pdf;
}

} // namespace vorlik::manual
