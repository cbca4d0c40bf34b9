// The manual's creation date is the release date in UTC whatever the clock's zone: a PDF that
// QPdfWriter writes in each zone of the table carries that zone's offset, and once stamped the
// files of all zones are the same bytes, with a cross-reference table that still points at
// every object.

#include "docs/manual/pdf_date.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using vorlik::manual::StampCreationDate;

// 2026-11-07 12:34:56 UTC
constexpr qint64 kRelease = 1794054896;

// Sets the process's time zone for as long as it lives.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> m_old;
};

// A two-page PDF as the manual generator writes it, in the zone the process is in now.
QByteArray writePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("VORLIK Sudoku – Handbuch"));
        writer.setCreator(QStringLiteral("VORLIK Sudoku"));
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Seite 1 von 2"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Seite 2 von 2"));
    }
    return buffer.data();
}

QString creationDate(const QByteArray& pdf)
{
    static const QRegularExpression entry(QStringLiteral(R"(/CreationDate \(D:([^)]*)\))"));
    return entry.match(QString::fromLatin1(pdf)).captured(1);
}

// Every object the cross-reference table names starts where the table says, and the table is
// where startxref says.
void expectTableRight(const QByteArray& pdf)
{
    static const QRegularExpression start(QStringLiteral(R"(startxref\s+(\d+)\s+%%EOF\s*$)"));
    const QRegularExpressionMatch found = start.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(found.hasMatch());
    const qsizetype table = found.captured(1).toLongLong();
    ASSERT_TRUE(pdf.mid(table).startsWith("xref\n0 "));
    const qsizetype header = pdf.indexOf('\n', table + 5) + 1;
    const int count = pdf.mid(table + 7, header - table - 8).trimmed().toInt();
    ASSERT_GT(count, 5);
    for (int object = 1; object < count; ++object) {
        const QByteArray line = pdf.mid(header + 20 * object, 20);
        ASSERT_EQ(line.mid(10, 8), QByteArray(" 00000 n")) << line.constData();
        const qsizetype offset = line.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj"))
            << "object " << object << " at " << offset;
    }
}

struct Zone
{
    const char* name;
    // The zone's rules as TZ takes them, written out, so that the test needs no tzdata (a
    // Debian build chroot has none).
    const char* rule;
    // What Qt writes after the digits in that zone; two where summer time changes it.
    std::vector<QString> offsets;
};

TEST(ManualCreationDate, IsTheReleaseDateInUtcAndTheSameBytesInEveryZone)
{
    const std::vector<Zone> zones = {
        { "UTC", "UTC0", { QStringLiteral("Z") } },
        { "Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3",
            { QStringLiteral("+01'00'"), QStringLiteral("+02'00'") } },
        { "Pacific/Auckland", "NZST-12NZDT,M9.5.0,M4.1.0/3",
            { QStringLiteral("+12'00'"), QStringLiteral("+13'00'") } },
        { "Etc/GMT-14", "<+14>-14", { QStringLiteral("+14'00'") } },
        { "Asia/Kathmandu", "<+0545>-5:45", { QStringLiteral("+05'45'") } },
        { "America/Phoenix", "MST7", { QStringLiteral("-07'00'") } },
        { "Pacific/Pago_Pago", "SST11", { QStringLiteral("-11'00'") } },
    };
    std::optional<QByteArray> first;
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.name);
        const ZoneScope scope(zone.rule);
        const QByteArray written = writePdf();
        const QString date = creationDate(written);
        ASSERT_GE(date.size(), 15) << date.toStdString();
        EXPECT_NE(
            std::find(zone.offsets.begin(), zone.offsets.end(), date.mid(14)), zone.offsets.end())
            << date.toStdString();
        expectTableRight(written);

        const std::optional<QByteArray> stamped = StampCreationDate(written, kRelease);
        ASSERT_TRUE(stamped.has_value());
        EXPECT_EQ(creationDate(*stamped), QStringLiteral("20261107123456Z"));
        expectTableRight(*stamped);
        if (!first)
            first = stamped;
        else
            EXPECT_EQ(*stamped, *first);
    }
}

// A file that is not what the writer makes is refused, not half changed.
TEST(ManualCreationDate, RefusesAFileItDoesNotKnow)
{
    const QByteArray pdf = writePdf();
    const qsizetype at = pdf.indexOf("/CreationDate");
    ASSERT_GE(at, 0);
    QByteArray noDate = pdf;
    noDate.replace(at, 13, "/ModDate     ");
    QByteArray twoDates = pdf;
    twoDates.insert(at, pdf.mid(at, pdf.indexOf('\n', at) - at + 1));
    QByteArray oddDate = pdf;
    oddDate.replace(pdf.indexOf("(D:", at) + 3, 4, "yyyy");
    QByteArray noTable = pdf;
    noTable.replace(noTable.lastIndexOf("xref\n0 "), 4, "XREF");
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        { "no creation date", noDate },
        { "two creation dates", twoDates },
        { "a date that is not digits", oddDate },
        { "no cross-reference table", noTable },
        { "cut before its table", pdf.left(pdf.lastIndexOf("xref\n0 ")) },
        { "empty", QByteArray() },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(StampCreationDate(bytes, kRelease).has_value());
    }
}

} // namespace
