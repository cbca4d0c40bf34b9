// Templates written by something other than a careful hand: foreign encodings, binary data,
// megabytes in one attribute, tags with thousands of attributes, control characters, numbers
// beyond any double, strokes that stick out of the printable area. Each one loads through the
// print command's own entry, Report::LoadFromFile, and is refused with a short message that
// names the right place, or loads.

#include "print/report/pagexml.h"
#include "print/report/report.h"
#include "print/report/reporterror.h"
#include "support.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorlik::report::test {
namespace {

const QByteArray kHead = "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<page>\n";
const QByteArray kTail = "\n</page>\n</report>\n";

// A template whose page holds `objects`, on its 4th line.
QByteArray Page(const QByteArray& objects)
{
    return kHead + objects + kTail;
}

QByteArray Repeated(const QByteArray& piece, int count)
{
    QByteArray result;
    result.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray result = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        result += bigEndian ? QByteArray { high, low } : QByteArray { low, high };
    }
    return result;
}

struct Refused
{
    const char* label;
    QByteArray content;
    const char* expected; // a piece of the message
    qint64 line;
    std::optional<qint64> column; // when the place is known to the character
};

// Loads `content` from a file and returns the error; fails the test when it loads.
std::optional<ReportError> LoadError(const QTemporaryDir& dir, const QByteArray& content)
{
    Report report;
    try {
        report.LoadFromFile(WriteFile(dir, QStringLiteral("t.lrf"), content));
    } catch (const ReportError& e) {
        return e;
    }
    return std::nullopt;
}

void ExpectRefused(const QTemporaryDir& dir, const Refused& c)
{
    SCOPED_TRACE(c.label);
    const auto error = LoadError(dir, c.content);
    ASSERT_TRUE(error) << "loaded";
    const QString message = QString::fromUtf8(error->what());
    SCOPED_TRACE(message.toStdString());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error while loading report: ")));
    EXPECT_TRUE(message.contains(QLatin1String(c.expected)));
    EXPECT_EQ(error->Line(), c.line);
    if (c.column) {
        EXPECT_EQ(error->Column(), *c.column);
    }
    EXPECT_TRUE(message.endsWith(
        QStringLiteral("line %1, column %2)").arg(error->Line()).arg(error->Column())));
    // One line, no control character, and no more of the file than an excerpt.
    for (const QChar ch : message)
        EXPECT_GE(ch.unicode(), 0x20) << "control character in the message";
    EXPECT_LT(message.size() - dir.path().size(), 250);
}

TEST(HostileTemplate, BytesThatAreNotUtf8AreNamedWhereTheyStand)
{
    QTemporaryDir dir;
    const Refused cases[] = {
        { "UTF-16 little endian with byte-order mark", Utf16(QString::fromUtf8(Page("")), false),
            "The file is UTF-16, not UTF-8", 1, 1 },
        { "UTF-16 big endian with byte-order mark", Utf16(QString::fromUtf8(Page("")), true),
            "The file is UTF-16, not UTF-8", 1, 1 },
        { "Latin-1 file starting with Ä", "\xc4rger\n" + Page(""), "byte \\xc4", 1, 1 },
        { "binary data", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "byte \\x89", 1, 1 },
        { "a lone continuation byte first", "\x80<report/>", "byte \\x80", 1, 1 },
        { "bad byte after multi-byte characters",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">ÄÖ\xff</text>"), "byte \\xff", 4,
            42 },
        { "bad byte at the start of a line", Page("\xfe"), "byte \\xfe", 4, 1 },
        { "truncated sequence at the end", Page("") + "\xe2\x82", "byte \\xe2", 7, 1 },
    };
    for (const auto& c : cases)
        ExpectRefused(dir, c);
}

TEST(HostileTemplate, HugeOrCrowdedMarkupGivesAShortMessage)
{
    QTemporaryDir dir;
    const QByteArray digits(3900 * 1000, '7');
    const QByteArray crowdedText = "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\""
        + Repeated(" bold=\"true\"", 100000) + ">a</text>";
    const QByteArray crowdedUnknown = "<rect" + Repeated(" q=\"1\"", 300000) + "/>";
    const QByteArray seventeen
        = "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"" + Repeated(" z=\"1\"", 13) + "/>";
    QByteArray sixteen = "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"";
    for (int i = 1; i <= 12; ++i)
        sixteen += " z" + QByteArray::number(i) + "=\"1\"";
    sixteen += "/>";
    const Refused cases[] = {
        // The 17th attribute is refused where it stands, before the XML reader sees the tag.
        { "100000 attributes on one element", Page(crowdedText),
            "More than 16 attributes on <text>", 4, 38 + 12 * 12 + 6 },
        { "300000 unknown attributes", Page(crowdedUnknown), "More than 16 attributes on <rect>", 4,
            5 + 16 * 6 + 3 },
        { "17 attributes", Page(seventeen), "More than 16 attributes", 4, std::nullopt },
        // Up to the limit the reader refuses an unknown attribute by its name.
        { "16 attributes, one unknown", Page(sixteen), "Unknown attribute 'z1' on <rect>", 4,
            std::nullopt },
        { "a 3.9 MB number",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" size=\"" + digits + "\">a</text>"),
            "Attribute 'size' on <text> is out of range", 4, std::nullopt },
        { "an unterminated 3.9 MB reference",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">[" + digits + "</text>"),
            "Unterminated variable reference in text '[777", 4, std::nullopt },
        { "a 3.9 MB colour",
            Page("<line x1=\"1\" y1=\"1\" x2=\"5\" y2=\"5\" color=\"" + digits + "\"/>"),
            "must be a colour #rrggbb: '777", 4, std::nullopt },
        // The XML reader itself refuses names longer than 4 KiB.
        { "a 3.9 MB element name", Page("<e" + digits + "/>"), "", 4, std::nullopt },
        { "a 3.9 MB attribute name", Page("<rect a" + digits + "=\"1\"/>"), "", 4, std::nullopt },
        { "a 4000 character element name", Page("<e" + digits.left(4000) + "/>"),
            "Unknown element <e777", 4, std::nullopt },
        { "a 3.9 MB version", "<report version=\"" + digits + "\"/>",
            "Unsupported format version '777", 1, std::nullopt },
        // Every reference is a call of the program's handler; a template has at most 100000.
        { "100001 references in two texts",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">" + Repeated("[a]", 60000)
                + "</text>\n<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">"
                + Repeated("[a]", 40001) + "</text>"),
            "More than 100000 variable references", 5, std::nullopt },
        { "a document type declaration after a long comment",
            "<!--" + digits + "-->\n<!DOCTYPE report>\n<report version=\"1\"/>",
            "Document type declarations are not allowed", 2, 1 },
    };
    for (const auto& c : cases) {
        ExpectRefused(dir, c);
        // A long piece of the file that a message quotes is cut, and the cut is marked.
        if (QByteArray(c.expected).contains("777")) {
            const auto error = LoadError(dir, c.content);
            ASSERT_TRUE(error);
            const QString message = QString::fromUtf8(error->what());
            EXPECT_TRUE(message.contains(QString(kExcerptLength - 10, u'7') + u'\u2026'))
                << c.label;
        }
    }
}

TEST(HostileTemplate, ControlCharactersAndUnreadableNumbersAreNamedPlainly)
{
    QTemporaryDir dir;
    const auto rect = [](const char* x) {
        return Page(QByteArray("<rect x=\"") + x + "\" y=\"1\" width=\"5\" height=\"5\"/>");
    };
    const Refused cases[] = {
        { "NUL in a text",
            Page(
                QByteArray("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">a") + '\0' + "b</text>"),
            "Unexpected '\\x00'", 4, std::nullopt },
        { "escape character in a text",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">a\x1b[0m</text>"), "'\\x1b'", 4,
            std::nullopt },
        // Found by fuzzing: the XML reader names the bad instruction unquoted, NUL included,
        // which used to end the message before the file's name.
        { "NUL in the name of a processing instruction",
            QByteArray("<?x\x11\0 version=\"1.0\"?>\n<report version=\"1\"/>", 43), "x\\x11\\x00",
            1, std::nullopt },
        { "control character in a value", rect("1\x01"), "\\x01", 4, std::nullopt },
        { "tiny exponent", rect("1e-400"), "out of range", 4, std::nullopt },
        { "400 digits", rect(QByteArray(400, '9').constData()), "out of range", 4, std::nullopt },
        { "huge exponent", rect("1e999"), "out of range", 4, std::nullopt },
        { "not a number word", rect("nan"), "is not a number: 'nan'", 4, std::nullopt },
        { "infinity word", rect("inf"), "is not a number: 'inf'", 4, std::nullopt },
        { "hexadecimal", rect("0x10"), "is not a number", 4, std::nullopt },
        { "lone point", rect("."), "is not a number", 4, std::nullopt },
        { "exponent without digits", rect("1e"), "is not a number", 4, std::nullopt },
    };
    for (const auto& c : cases)
        ExpectRefused(dir, c);
}

// The printable area of an A4 page with the default margins of 10 mm is 190 x 277 mm. A stroke
// counts with its width: borders are centred on the edge, lines reach half their width across.
TEST(HostileTemplate, StrokesCountWhenTheyStickOutOfThePrintableArea)
{
    QTemporaryDir dir;
    const Refused cases[] = {
        { "border over the left edge", Page("<rect x=\"0\" y=\"5\" width=\"5\" height=\"5\"/>"),
            "<rect> reaches outside the printable area", 4, std::nullopt },
        { "thick border over the right edge",
            Page("<rect x=\"180\" y=\"5\" width=\"9\" height=\"5\" border=\"4\"/>"),
            "<rect> reaches outside", 4, std::nullopt },
        { "horizontal line on the top edge", Page("<line x1=\"5\" y1=\"0\" x2=\"50\" y2=\"0\"/>"),
            "<line> reaches outside", 4, std::nullopt },
        { "vertical line on the bottom right",
            Page("<line x1=\"190\" y1=\"5\" x2=\"190\" y2=\"277\" width=\"1\"/>"),
            "<line> reaches outside", 4, std::nullopt },
        { "wide diagonal line in the corner",
            Page("<line x1=\"1\" y1=\"1\" x2=\"50\" y2=\"50\" width=\"4\"/>"),
            "<line> reaches outside", 4, std::nullopt },
    };
    for (const auto& c : cases)
        ExpectRefused(dir, c);
}

TEST(HostileTemplate, WhatIsRightLoads)
{
    QTemporaryDir dir;
    const std::pair<const char*, QByteArray> cases[] = {
        { "UTF-8 byte-order mark", "\xef\xbb\xbf" + Page("") },
        { "every attribute of a text",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" "
                 "font=\"DejaVu Sans\" size=\"10\" bold=\"true\" "
                 "italic=\"false\" align=\"left\" valign=\"top\" "
                 "color=\"#000000\">a = b</text>") },
        { "attribute values with = and > inside",
            Page("<text x=\"0\" y=\"0\" width=\"9\" "
                 "height=\"9\" font=\"a=b>c\">x</text>") },
        { "more = signs in comments and texts than attributes allowed",
            Page("<!--" + Repeated("a=b ", 100)
                + "-->\n<text x=\"0\" y=\"0\" width=\"9\" "
                  "height=\"9\">"
                + Repeated("=", 100) + "</text>") },
        { "numbers in every written form",
            Page("<rect x=\"+1\" y=\"1.\" width=\".5e1\" height=\"5E0\" border=\" 0.3 \"/>") },
        { "border just inside",
            Page("<rect x=\"0.5\" y=\"0.5\" width=\"189\" height=\"276\" "
                 "border=\"1\"/>") },
        { "100000 references",
            Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">" + Repeated("[a]", 100000)
                + "</text>") },
        { "line stroke just inside",
            Page("<line x1=\"0\" y1=\"0.15\" x2=\"190\" y2=\"0.15\" "
                 "width=\"0.3\"/>") },
    };
    for (const auto& [label, content] : cases) {
        SCOPED_TRACE(label);
        Report report;
        try {
            report.LoadFromFile(WriteFile(dir, QStringLiteral("t.lrf"), content));
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(report.Template().pages.size(), 1u);
    }
}

TEST(HostileTemplate, ExcerptsAreShortAndEscaped)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("plain"), QStringLiteral("plain") },
        { QString(QChar(0)) + u'a' + QChar(0x7f) + QChar(0x85),
            QStringLiteral("\\x00a\\x7f\\x85") },
        { QString(60, u'x'), QString(60, u'x') },
        { QString(61, u'x'), QString(60, u'x') + u'\u2026' },
        { QString(3000000, u'y'), QString(60, u'y') + u'\u2026' },
        { QString(59, u'x') + QStringLiteral("\U0001F600\U0001F600"),
            QString(59, u'x') + u'\u2026' },
        { QString(QChar(0xfeff)) + QChar(0x2028) + QChar(0xd800),
            QStringLiteral("\\ufeff\\u2028\\ud800") },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Excerpt(text), shown) << text.left(80).toStdString();
}

} // namespace
} // namespace vorlik::report::test
