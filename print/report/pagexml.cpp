/*
 * Turns page files, which are XML, into the pages that PaintPage draws, and writes built pages
 * back to XML. ReadPageFile loads the bytes and hands them to ParsePageData, which checks size,
 * encoding and raw markup before a Reader walks the elements from the root down. The Reader builds
 * each page's setup first, since every object is then checked against its printable area, and
 * sends template texts through ParseTemplateText to split off variable references. Failures leave
 * as ReportError, with line and column once the content is being read. WritePreparedReport goes
 * the other way and shares the name tables with the Reader, so both agree on the spelling.
 */
#include "print/report/pagexml.h"

#include "cli/reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace vorlik::report {

namespace {

const QString kLoadError = QStringLiteral("Error while loading report");

// WritePreparedReport writes this number and readRoot compares the attribute with it as text, so
// "01" or "1.0" is refused just like "2".
constexpr int kFormatVersion = 1;
// Lengths beyond a metre are typing errors, not pages.
constexpr double kMaxLength = 1000;
// Longer numbers are refused unread: converting megabytes of digits takes seconds, and no
// length on a page needs more than a handful of them.
constexpr qsizetype kMaxNumberLength = 64;

// The table of these is searched both ways: by name in readPage and by id in writePage. A size
// without an entry is written with no size attribute, and reading that page back takes PageSetup's
// default. The error text in readPage spells out the names by hand, so a new entry needs a change
// there too.
struct PaperName
{
    const char* name;
    QPageSize::PageSizeId id;
};
constexpr std::array kPaperNames {
    PaperName { "A3", QPageSize::A3 },
    PaperName { "A4", QPageSize::A4 },
    PaperName { "A5", QPageSize::A5 },
    PaperName { "B5", QPageSize::B5 },
    PaperName { "Letter", QPageSize::Letter },
    PaperName { "Legal", QPageSize::Legal },
};

// Pairs an attribute's spelling with the value it stands for. Reader::keyword looks up by name and
// nameOf by value, so one table serves reading and writing.
template <typename T> struct Keyword
{
    const char* name;
    T value;
};
// nameOf falls back to the first entry when no horizontal flag is set, so "left" has to stay in
// front to match the default that readText uses for a missing align.
constexpr std::array kHorizontal {
    Keyword<Qt::Alignment> { "left", Qt::AlignLeft },
    Keyword<Qt::Alignment> { "center", Qt::AlignHCenter },
    Keyword<Qt::Alignment> { "right", Qt::AlignRight },
    Keyword<Qt::Alignment> { "justify", Qt::AlignJustify },
};
// "top" comes first for the same reason as "left" above: it is what nameOf falls back to and what
// readText takes when valign is missing.
constexpr std::array kVertical {
    Keyword<Qt::Alignment> { "top", Qt::AlignTop },
    Keyword<Qt::Alignment> { "middle", Qt::AlignVCenter },
    Keyword<Qt::Alignment> { "bottom", Qt::AlignBottom },
};

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points beyond U+10FFFF included), or -1.
qsizetype firstInvalidUtf8(const QByteArray& data)
{
    // Plain char may be signed, in which case a byte such as 0xc3 would be negative and fail the
    // range tests below; the cast compares it as 195.
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    for (qsizetype i = 0; i < data.size();) {
        const unsigned char lead = byte(i);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            // Leads 0xc0 and 0xc1 are left out because they could only spell ASCII in two bytes.
            // Like stray continuation bytes and leads above 0xf4, they fall through to the last
            // branch and are reported.
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // The second byte's range is narrowed for two leads: after 0xe0 anything below 0xa0
            // would be an overlong form, and after 0xed anything above 0x9f would be a surrogate.
            // For example ed a0 80 would decode to U+D800.
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            // After 0xf0 a second byte below 0x90 would be overlong, and after 0xf4 one above 0x8f
            // would pass the end of Unicode: f4 90 80 80 would be U+110000.
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return i;
        }
        // A sequence cut off by the end of the data is reported at its lead byte. The test also
        // keeps the loop below from reading past the end.
        if (i + length > data.size())
            return i;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = byte(i + k);
            // The narrowed range applies to the second byte alone; later ones take the full 0x80
            // to 0xbf.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf))
                return i;
        }
        i += length;
    }
    return -1;
}

// Line (from 1) and column (from 1, in characters) of a byte of UTF-8 text whose bytes before
// it are valid.
std::pair<qint64, qint64> placeOf(const QByteArray& data, qsizetype offset)
{
    // For "ab\ncd" and offset 4 the part before is "ab\nc": the last newline is at 2, so the line
    // starts at 3, the line number is 2 and the column is 2. Without a newline lastIndexOf gives
    // -1 and the line starts at 0. The column counts UTF-16 units, so a character beyond U+FFFF
    // counts as two.
    const QByteArrayView before = QByteArrayView(data).first(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const qint64 line = before.count('\n') + 1;
    const qint64 column = QString::fromUtf8(before.sliced(lineStart)).size() + 1;
    return { line, column };
}

// Serves the checks that run on the raw bytes, before a Reader exists; the message has the same
// form as the one from Reader::failAt. The bytes before `offset` must already be known to be valid
// UTF-8, as placeOf needs.
[[noreturn]] void failAtByte(
    const QString& what, const QByteArray& data, qsizetype offset, const QString& path)
{
    const auto [line, column] = placeOf(data, offset);
    throw ReportError(QStringLiteral("%1: %2 (%3, line %4, column %5)")
                          .arg(kLoadError, what, path)
                          .arg(line)
                          .arg(column),
        line, column);
}

// Looks at the markup before the XML reader does, in one pass over the bytes. The reader needs
// time growing with the square of the number of attributes of one tag, so a tag with more
// attributes than any element has is refused here, at the first one too many; and a document
// type declaration, which could define entities that blow a small file up, never reaches it.
// Anything else that is malformed is left for the reader to report.
void checkMarkup(const QByteArray& data, const QString& path)
{
    const QByteArrayView bytes(data);
    const qsizetype size = bytes.size();
    const auto at = [&bytes](qsizetype i, const char* text) {
        return bytes.sliced(i).startsWith(QByteArrayView(text));
    };
    // Gives the place just after the end mark, or the end of the data if there is none. In the
    // latter case the search for the next '<' finds nothing and the pass ends, leaving the
    // unclosed construct to the XML reader.
    const auto skipPast = [&bytes](qsizetype from, const char* end) {
        const qsizetype found = bytes.indexOf(QByteArrayView(end), from);
        return found < 0 ? bytes.size() : found + qsizetype(std::strlen(end));
    };
    qsizetype i = 0;
    while ((i = bytes.indexOf('<', i)) >= 0) {
        // The longer openings must be tested before the bare "<!" further down. Skipping starts
        // after the four opening characters, so the dashes in "<!-->" are not taken for the
        // closing "-->". Markup inside comments, CDATA and processing instructions is passed over,
        // so a "<!DOCTYPE" written there is harmless text.
        if (at(i, "<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (at(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (at(i, "<?")) {
            i = skipPast(i + 2, "?>");
        } else if (at(i, "<!DOCTYPE")) {
            failAtByte(QStringLiteral("Document type declarations are not allowed"), data, i, path);
        } else if (at(i, "</") || at(i, "<!")) {
            // End tags and other declarations carry no attributes to count; the search simply goes
            // on behind the two characters.
            i += 2;
        } else {
            // What is left is a start tag. Its name is needed for the message only and runs to the
            // first space, '>', '/' or '<'.
            qsizetype j = i + 1;
            while (j < size && !std::isspace(static_cast<unsigned char>(bytes[j]))
                && bytes[j] != '>' && bytes[j] != '/' && bytes[j] != '<')
                ++j;
            const QByteArrayView name = bytes.sliced(i + 1, j - i - 1);
            int count = 0;
            char quote = 0;
            // Counts the equals signs outside quotes, one per attribute. In <a b="x=>y" c='1'> the
            // quoted "=>" is ignored, so the count is 2 and the tag ends at the last '>'. A quote
            // that is never closed runs to the end of the data.
            for (; j < size; ++j) {
                const char c = bytes[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    // The count is raised before the comparison, so exactly kMaxAttributes
                    // attributes still pass and the next one is reported at its own equals sign.
                    if (++count > kMaxAttributes)
                        failAtByte(QStringLiteral("More than %1 attributes on <%2>")
                                       .arg(kMaxAttributes)
                                       .arg(Excerpt(QString::fromUtf8(name))),
                            data, j, path);
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
            // The scan stays on the character that ended the tag: if that is a '<', the outer
            // search finds it again as the start of the next piece of markup. As j is at least i +
            // 1, the loop always moves forward.
            i = j;
        }
    }
}

// Declared ahead because readerMessage needs it with its own limit; the definition stands near the
// end, next to Excerpt.
QString excerpt(QStringView text, qsizetype limit);

// The XML reader's own messages quote the text they stumbled on, some with quotes, some
// without ("x\0 is an invalid processing instruction name."); that text is shown the way every
// other message shows a piece of the file. A control character it quotes as nothing
// ("Unexpected ''."); it is the one the reader stopped after.
QString readerMessage(const QString& message, const QString& text, qint64 offset)
{
    // After the split the pieces at odd places are the quoted ones. "Unexpected ''." becomes
    // "Unexpected ", an empty piece and ".", which is the three-piece case where the character
    // before `offset` is put in. excerpt then shows it escaped, such as \x01 for U+0001.
    QStringList pieces = message.split(u'\'');
    if (pieces.size() == 3 && pieces[1].isEmpty() && offset > 0 && offset <= text.size())
        pieces[1] = text.at(offset - 1);
    // Unquoted pieces are mostly the reader's own wording and get twice the room, but they still
    // need a limit because some messages carry text of the file without quotes.
    for (qsizetype i = 0; i < pieces.size(); ++i)
        pieces[i] = excerpt(pieces[i], i % 2 ? kExcerptLength : 2 * kExcerptLength);
    return pieces.join(u'\'');
}

enum class NumberSyntax { Number, NotANumber };

// Decimal numbers only: an optional sign, digits with an optional point, an optional exponent.
// The reader of doubles would also take "nan", "inf" and the like.
NumberSyntax numberSyntax(QStringView text)
{
    // One pass from left to right, with `i` shared by the lambda. Checking the shape first lets
    // Reader::number tell a malformed value from one that is merely out of range.
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < size && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - start;
    };
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Digits on both sides of the point are added up, so "5." and ".5" pass while "." and "+" have
    // none and fail.
    qsizetype mantissa = digits();
    if (i < size && text[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return NumberSyntax::NotANumber;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (digits() == 0)
            return NumberSyntax::NotANumber;
    }
    // Anything left over, such as the unit in "12mm", makes the whole text invalid.
    return i == size ? NumberSyntax::Number : NumberSyntax::NotANumber;
}

// The Reader expects and WritePreparedReport writes the root by this name. The two kinds have
// different roots, so a template cannot be read as a prepared report or the other way round.
QString rootName(PageFileKind kind)
{
    return kind == PageFileKind::Template ? QStringLiteral("report")
                                          : QStringLiteral("prepared-report");
}

// A reader for one file. Every error leaves through fail(), which names the file and the
// place; nothing of a half-read file escapes, because the caller only gets the result.
class Reader
{
public:
    // The same string goes to m_text and to the XML reader, so that the reader's character offset
    // can be used as an index into m_text when readerMessage looks up a character.
    Reader(const QString& data, QString path, PageFileKind kind)
        : m_text(data)
        , m_xml(data)
        , m_path(std::move(path))
        , m_kind(kind)
    { }

    // Handles the level outside the root. readRoot consumes everything up to the root's end tag,
    // so this loop sees just what stands before and after it. An XML error makes atEnd true and is
    // dealt with below the loop. A Reader is good for one call, because the stream is then used
    // up.
    ReportPages Read()
    {
        ReportPages result;
        bool rootSeen = false;
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Entity declarations could blow a small file up to any size.
                fail(QStringLiteral("Document type declarations are not allowed"));
            case QXmlStreamReader::StartElement:
                if (rootSeen) // the XML reader reports this itself; keep the guard
                    fail(QStringLiteral("Extra content at end of document"));
                rootSeen = true;
                readRoot(result);
                break;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    failAtText(QStringLiteral("Text outside the root element"));
                break;
            default:
                break;
            }
        }
        // A file holding only a comment, for instance, has no root, and the XML reader at most
        // calls that a premature end; this message says more. With any other XML error, checkXml
        // below gives the reader's own reason.
        if (!rootSeen
            && (!m_xml.hasError()
                || m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError))
            fail(QStringLiteral("Missing root element <%1>").arg(rootName(m_kind)));
        // Also catches errors after a complete root, such as a second root element, so that no
        // result is returned for a document that is not well formed.
        checkXml();
        return result;
    }

private:
    // Reports the place where the XML reader stands, which is behind the token just read. Where
    // that would mislead, callers work out a place themselves and use failAt.
    [[noreturn]] void fail(const QString& what) const
    {
        failAt(what, m_xml.lineNumber(), m_xml.columnNumber());
    }

    [[noreturn]] void failAt(const QString& what, qint64 line, qint64 column) const
    {
        throw ReportError(QStringLiteral("%1: %2 (%3, line %4, column %5)")
                              .arg(kLoadError, what, m_path)
                              .arg(line)
                              .arg(column),
            line, column);
    }

    void checkXml() const
    {
        if (m_xml.hasError())
            fail(readerMessage(m_xml.errorString(), m_text, m_xml.characterOffset()));
    }

    // Text is reported at its end; the error names the line where its first visible
    // character stands.
    [[noreturn]] void failAtText(const QString& what) const
    {
        // Take the text "\n  ab\n". The first visible character is at index 3 and one newline
        // follows it, so the line is one above the reader's. Its line starts at index 1, which
        // gives column 3 - 1 = 2. With no newline after the first visible character, the column is
        // counted back from the reader's position instead.
        const QStringView text = m_xml.text();
        qsizetype first = 0;
        while (first < text.size() && text[first].isSpace())
            ++first;
        const qsizetype after = text.size() - first;
        const qint64 newlines = text.sliced(first).count(u'\n');
        if (newlines == 0)
            failAt(what, m_xml.lineNumber(), m_xml.columnNumber() - after);
        const qsizetype lineStart = text.first(first).lastIndexOf(u'\n') + 1;
        failAt(what, m_xml.lineNumber() - newlines, first - lineStart);
    }

    // Moves to the next child element of `parent`; false at its end tag. Comments and
    // whitespace between elements are skipped, any other text is an error.
    bool nextChild(const QString& parent)
    {
        // The previous child must have been read up to and including its end tag; otherwise that
        // end tag would be taken for the parent's and the loop over the children would stop early.
        // Moving on also replaces the current attributes, so a caller reads its own attributes
        // before the first call. `parent` is used in the message alone.
        while (true) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace())
                    failAtText(QStringLiteral("Unexpected text inside <%1>").arg(parent));
                break;
            case QXmlStreamReader::Invalid:
                // checkXml throws with the reader's reason if it has one. The line after it covers
                // an invalid token without an error, which would otherwise keep this loop turning.
                checkXml();
                fail(QStringLiteral("Unexpected end of document"));
            default:
                break;
            }
        }
    }

    // The element's name as messages show it; long names are cut, so no known name matches one.
    QString element() const { return Excerpt(m_xml.name()); }

    // Called before an element's attributes are read, so that a misspelt name is reported instead
    // of silently leaving the default in place. Each name a method asks for has to be in the list
    // it passes here, or files using it are refused.
    void checkAttributes(std::initializer_list<const char*> allowed) const
    {
        for (const auto& attribute : m_xml.attributes()) {
            bool known = false;
            for (const char* name : allowed)
                known = known || attribute.qualifiedName() == QLatin1String(name);
            if (!known)
                fail(QStringLiteral("Unknown attribute '%1' on <%2>")
                         .arg(Excerpt(attribute.qualifiedName()), element()));
        }
    }

    // Keeps a missing attribute apart from an empty one: a missing font takes the default, while
    // font="" comes back as an empty string and is refused in readText.
    std::optional<QString> attribute(const char* name) const
    {
        const auto attributes = m_xml.attributes();
        if (!attributes.hasAttribute(QLatin1String(name)))
            return std::nullopt;
        return attributes.value(QLatin1String(name)).toString();
    }

    // A number in [min, max]; a missing attribute takes the default or, without one, is an
    // error.
    double number(const char* name, std::optional<double> fallback, double min, double max) const
    {
        const auto value = attribute(name);
        if (!value) {
            if (!fallback)
                fail(QStringLiteral("Missing attribute '%1' on <%2>")
                         .arg(QLatin1String(name), element()));
            return *fallback;
        }
        // Spaces around the number are allowed, but the messages quote the value as it was
        // written.
        const QString trimmed = value->trimmed();
        if (numberSyntax(trimmed) != NumberSyntax::Number)
            fail(QStringLiteral("Attribute '%1' on <%2> is not a number: '%3'")
                     .arg(QLatin1String(name), element(), Excerpt(*value)));
        const auto outOfRange = [&] {
            fail(QStringLiteral("Attribute '%1' on <%2> is out of range, it must lie between %3 "
                                "and %4: '%5'")
                     .arg(QLatin1String(name), element())
                     .arg(min)
                     .arg(max)
                     .arg(Excerpt(*value)));
        };
        // The value is known to be a well-formed number here, so one that is too long is reported
        // as out of range and not as malformed.
        if (trimmed.size() > kMaxNumberLength)
            outOfRange();
        bool ok = false;
        const double result = trimmed.toDouble(&ok); // always '.' as the point
        // Not ok: too large for a double, or too small to be told from zero.
        if (!ok || !std::isfinite(result))
            outOfRange();
        // Both bounds are allowed values. Callers that need a strictly positive number therefore
        // pass a small minimum such as 0.01.
        if (result < min || result > max)
            fail(QStringLiteral("Attribute '%1' on <%2> must lie between %3 and %4: '%5'")
                     .arg(QLatin1String(name), element())
                     .arg(min)
                     .arg(max)
                     .arg(Excerpt(*value)));
        return result;
    }

    // Takes exactly "true" and "false", the words writePage writes; "1", "True" or a padded "true
    // " are errors.
    bool flag(const char* name, bool fallback) const
    {
        const auto value = attribute(name);
        if (!value)
            return fallback;
        if (*value == QLatin1String("true"))
            return true;
        if (*value == QLatin1String("false"))
            return false;
        fail(QStringLiteral("Attribute '%1' on <%2> must be true or false: '%3'")
                 .arg(QLatin1String(name), element(), Excerpt(*value)));
    }

    QColor color(const char* name, const QColor& fallback) const
    {
        const auto value = attribute(name);
        if (!value)
            return fallback;
        // The pattern is checked first because QColor::fromString also understands colour names
        // such as "red" and hex forms of other lengths, which this format does not take.
        // QColor::name, used for writing, gives the accepted form.
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rgb.match(*value).hasMatch())
            fail(QStringLiteral("Attribute '%1' on <%2> must be a colour #rrggbb: '%3'")
                     .arg(QLatin1String(name), element(), Excerpt(*value)));
        return QColor::fromString(*value);
    }

    template <typename T, std::size_t N>
    T keyword(const char* name, T fallback, const std::array<Keyword<T>, N>& table) const
    {
        const auto value = attribute(name);
        if (!value)
            return fallback;
        // The names are gathered while searching so that the message can list every accepted word
        // if none matches.
        QStringList names;
        for (const auto& entry : table) {
            if (*value == QLatin1String(entry.name))
                return entry.value;
            names << QLatin1String(entry.name);
        }
        fail(QStringLiteral("Attribute '%1' on <%2> must be one of %3: '%4'")
                 .arg(QLatin1String(name), element(), names.join(QStringLiteral(", ")),
                     Excerpt(*value)));
    }

    void readRoot(ReportPages& result)
    {
        if (element() != rootName(m_kind))
            fail(QStringLiteral("The root element must be <%1>, not <%2>")
                     .arg(rootName(m_kind), element()));
        checkAttributes({ "version", "title" });
        const auto version = attribute("version");
        if (!version)
            fail(QStringLiteral("Missing attribute 'version' on <%1>").arg(element()));
        // Checked before any page is read, so a file in another format is refused for its version
        // and not for some element it uses differently.
        if (*version != QString::number(kFormatVersion))
            fail(QStringLiteral("Unsupported format version '%1' (this program reads %2)")
                     .arg(Excerpt(*version))
                     .arg(kFormatVersion));
        result.title = attribute("title").value_or(QString());
        while (nextChild(rootName(m_kind))) {
            if (element() != QLatin1String("page"))
                fail(QStringLiteral("Unknown element <%1> inside <%2>; expected <page>")
                         .arg(element(), rootName(m_kind)));
            // Tested when one more page element turns up, before it is read: exactly kMaxPages
            // pages pass, and the one too many costs no work. readPage treats its objects the same
            // way.
            if (result.pages.size() == kMaxPages)
                fail(QStringLiteral("More than %1 pages").arg(kMaxPages));
            result.pages.push_back(readPage());
        }
    }

    Page readPage()
    {
        Page page;
        checkAttributes({ "size", "orientation", "margin-left", "margin-top", "margin-right",
            "margin-bottom" });
        // Without the attribute the page keeps the size PageSetup starts with.
        if (const auto size = attribute("size")) {
            bool known = false;
            for (const auto& paper : kPaperNames) {
                if (*size == QLatin1String(paper.name)) {
                    page.setup.size = paper.id;
                    known = true;
                }
            }
            if (!known)
                fail(QStringLiteral("Unknown page size '%1' (known: A3, A4, A5, B5, Letter, "
                                    "Legal)")
                         .arg(Excerpt(*size)));
        }
        // Has to be known before the paper size is asked for, because the limits of the margins
        // depend on it: on landscape A4 the left margin is checked against 297 mm, on portrait A4
        // against 210.
        page.setup.orientation = keyword("orientation", QPageLayout::Portrait,
            std::array { Keyword<QPageLayout::Orientation> { "portrait", QPageLayout::Portrait },
                Keyword<QPageLayout::Orientation> { "landscape", QPageLayout::Landscape } });
        const QSizeF paper = page.setup.PaperSizeMm();
        const double left = number("margin-left", 10, 0, paper.width());
        const double top = number("margin-top", 10, 0, paper.height());
        const double right = number("margin-right", 10, 0, paper.width());
        const double bottom = number("margin-bottom", 10, 0, paper.height());
        // Each margin may pass on its own and still be too large together with its opposite. On
        // portrait A4, 100 left and 110 right add up to the full 210 and are refused, so the
        // printable area handed to checkInside is always wider and higher than zero.
        if (left + right >= paper.width() || top + bottom >= paper.height())
            fail(QStringLiteral("The margins leave no room on the page"));
        page.setup.margins = QMarginsF(left, top, right, bottom);

        while (nextChild(QStringLiteral("page"))) {
            if (page.objects.size() == kMaxObjectsPerPage)
                fail(QStringLiteral("More than %1 objects on a page").arg(kMaxObjectsPerPage));
            // Compared in full and not through element(), so only the error message uses the
            // shortened name. Objects are appended in file order, which is the order PaintPage
            // draws them in: later ones cover earlier ones.
            const QStringView name = m_xml.name();
            if (name == QLatin1String("text"))
                page.objects.emplace_back(readText(page.setup));
            else if (name == QLatin1String("line"))
                page.objects.emplace_back(readLine(page.setup));
            else if (name == QLatin1String("rect"))
                page.objects.emplace_back(readRect(page.setup));
            else
                fail(QStringLiteral("Unknown element <%1> inside <page>; expected <text>, "
                                    "<line> or <rect>")
                         .arg(element()));
        }
        return page;
    }

    // All four values are required. With `allowEmpty` false a side must be at least 0.01 mm, which
    // rules out boxes without an area.
    QRectF box(bool allowEmpty) const
    {
        const double min = allowEmpty ? 0 : 0.01;
        return QRectF(number("x", std::nullopt, 0, kMaxLength),
            number("y", std::nullopt, 0, kMaxLength),
            number("width", std::nullopt, min, kMaxLength),
            number("height", std::nullopt, min, kMaxLength));
    }

    // Everything must lie on the printable area, strokes included: what sticks out into the
    // margin is clipped by many printers, so it is refused here rather than lost on paper.
    // `spread` is how far the ink reaches beyond `rect` to the left and right (width) and
    // above and below (height).
    void checkInside(const PageSetup& setup, const QRectF& rect, QSizeF spread = {}) const
    {
        // Absorbs rounding in sums such as x plus width, where 0.1 + 0.2 already exceeds 0.3.
        // Coordinates count from the corner inside the margins. With 10 mm margins portrait A4
        // offers 190 x 277 mm: a box at x 0 that is 190 wide fits, but with a border of 0.5 it
        // reaches 0.25 beyond each side and is refused.
        constexpr double kSlack = 1e-6;
        const QSizeF content = setup.ContentSizeMm();
        if (rect.left() - spread.width() < -kSlack || rect.top() - spread.height() < -kSlack
            || rect.right() + spread.width() > content.width() + kSlack
            || rect.bottom() + spread.height() > content.height() + kSlack)
            fail(QStringLiteral("<%1> reaches outside the printable area of %2 x %3 mm")
                     .arg(element())
                     .arg(content.width())
                     .arg(content.height()));
    }

    TextObject readText(const PageSetup& setup)
    {
        // Kept because reading the text moves the reader to the end tag, perhaps many lines on,
        // while a faulty reference is reported at the element's start tag.
        const qint64 line = m_xml.lineNumber();
        const qint64 column = m_xml.columnNumber();
        checkAttributes({ "x", "y", "width", "height", "font", "size", "bold", "italic", "align",
            "valign", "color" });
        TextObject text;
        text.rect = box(false);
        checkInside(setup, text.rect);
        text.fontFamily = attribute("font").value_or(text.fontFamily);
        if (text.fontFamily.trimmed().isEmpty())
            fail(QStringLiteral("Attribute 'font' on <text> is empty"));
        text.fontSize = number("size", text.fontSize, 1, 1000);
        text.bold = flag("bold", false);
        text.italic = flag("italic", false);
        // One flag from each table is combined into a single value; nameOf takes them apart again
        // when writing.
        text.alignment = keyword("align", Qt::Alignment(Qt::AlignLeft), kHorizontal)
            | keyword("valign", Qt::Alignment(Qt::AlignTop), kVertical);
        text.color = color("color", text.color);
        // Must come after the attributes, which are gone once the reader moves on. It leaves the
        // reader on the end tag, as nextChild needs. A nested element raises an XML error here,
        // and checkXml turns that into a ReportError.
        text.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        checkXml();
        // In a prepared report the text is final, so brackets in it are ordinary characters and
        // are not parsed.
        if (m_kind == PageFileKind::Template) {
            // Each reference is a call of the program's handler when the pages are built.
            const QString problem
                = ParseTemplateText(text.text, text.parts, kMaxReferences - m_references);
            if (!problem.isEmpty())
                failAt(problem, line, column);
            // The allowance passed above is what the file has left. ParseTemplateText fails when
            // it is exceeded, so the sum never passes kMaxReferences and the subtraction cannot
            // wrap below zero.
            for (const auto& part : text.parts)
                m_references += part.isVariable ? 1 : 0;
        }
        return text;
    }

    // <line/> and <rect/> hold nothing.
    void expectEmpty()
    {
        // Besides refusing content, this moves the reader onto the element's own end tag. Without
        // the call, the page's loop would take that end tag for the page's.
        if (nextChild(element()))
            fail(QStringLiteral("Unexpected element <%1> inside an empty element").arg(element()));
    }

    LineObject readLine(const PageSetup& setup)
    {
        checkAttributes({ "x1", "y1", "x2", "y2", "width", "color" });
        LineObject line;
        line.from = QPointF(
            number("x1", std::nullopt, 0, kMaxLength), number("y1", std::nullopt, 0, kMaxLength));
        line.to = QPointF(
            number("x2", std::nullopt, 0, kMaxLength), number("y2", std::nullopt, 0, kMaxLength));
        line.width = number("width", line.width, 0.01, 50);
        // Flat ends: the stroke reaches half its width to either side of the line, across it.
        const QPointF along = line.to - line.from;
        // For a line going 30 right and 40 down, 1 mm wide, the length is 50 and the ink spreads
        // 0.5 * 40 / 50 = 0.4 sideways and 0.5 * 30 / 50 = 0.3 up and down. A horizontal line
        // spreads by half its width vertically and not at all sideways. A line of length zero gets
        // no spread, which avoids dividing by zero.
        const double length = std::hypot(along.x(), along.y());
        const QSizeF spread = length > 0 ? QSizeF(line.width / 2 * std::abs(along.y()) / length,
                                  line.width / 2 * std::abs(along.x()) / length)
                                         : QSizeF();
        // A line may run to the left or upwards, which would give a rectangle of negative size;
        // normalizing puts its edges in the order checkInside relies on.
        checkInside(setup, QRectF(line.from, line.to).normalized(), spread);
        line.color = color("color", line.color);
        expectEmpty();
        return line;
    }

    RectObject readRect(const PageSetup& setup)
    {
        checkAttributes({ "x", "y", "width", "height", "border", "color", "fill" });
        RectObject rect;
        rect.rect = box(false);
        // Zero is allowed and means no outline: PaintPage then draws without a pen.
        rect.border = number("border", rect.border, 0, 50);
        // The border is centred on the edge: half of it lies outside.
        checkInside(setup, rect.rect, QSizeF(rect.border / 2, rect.border / 2));
        rect.color = color("color", rect.color);
        // "none" is sorted out first because color() would refuse it. A missing fill counts as
        // "none", and the rectangle is then painted without a brush.
        if (attribute("fill").value_or(QStringLiteral("none")) != QLatin1String("none"))
            rect.fill = color("fill", Qt::white);
        expectEmpty();
        return rect;
    }

    QString m_text;
    QXmlStreamReader m_xml;
    // Runs over all texts of the file and is not reset per page, as the limit applies to the file
    // as a whole.
    std::size_t m_references = 0;
    QString m_path;
    PageFileKind m_kind;
};

// Ten significant digits hide rounding noise, so 0.1 + 0.2 is written as 0.3. Very small values
// come out with an exponent, such as 1e-05, which numberSyntax accepts.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// Tests for a shared flag and not for equality, because the alignment holds a horizontal and a
// vertical flag together. AlignVCenter alone gives "left" from the horizontal table and "middle"
// from the vertical one.
template <typename T, std::size_t N>
QLatin1String nameOf(Qt::Alignment alignment, const std::array<Keyword<T>, N>& table)
{
    for (const auto& entry : table) {
        if (alignment & entry.value)
            return QLatin1String(entry.name);
    }
    return QLatin1String(table.front().name);
}

// The attributes of an element have to be written before its first child or text, because
// QXmlStreamWriter closes the start tag at that point.
void writePage(QXmlStreamWriter& xml, const Page& page)
{
    xml.writeStartElement(QStringLiteral("page"));
    for (const auto& paper : kPaperNames) {
        if (paper.id == page.setup.size)
            xml.writeAttribute(QStringLiteral("size"), QLatin1String(paper.name));
    }
    xml.writeAttribute(QStringLiteral("orientation"),
        page.setup.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                         : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("margin-left"), number(page.setup.margins.left()));
    xml.writeAttribute(QStringLiteral("margin-top"), number(page.setup.margins.top()));
    xml.writeAttribute(QStringLiteral("margin-right"), number(page.setup.margins.right()));
    xml.writeAttribute(QStringLiteral("margin-bottom"), number(page.setup.margins.bottom()));
    const auto writeBox = [&xml](const QRectF& rect) {
        xml.writeAttribute(QStringLiteral("x"), number(rect.x()));
        xml.writeAttribute(QStringLiteral("y"), number(rect.y()));
        xml.writeAttribute(QStringLiteral("width"), number(rect.width()));
        xml.writeAttribute(QStringLiteral("height"), number(rect.height()));
    };
    for (const auto& object : page.objects) {
        if (const auto* text = std::get_if<TextObject>(&object)) {
            xml.writeStartElement(QStringLiteral("text"));
            writeBox(text->rect);
            xml.writeAttribute(QStringLiteral("font"), text->fontFamily);
            xml.writeAttribute(QStringLiteral("size"), number(text->fontSize));
            xml.writeAttribute(QStringLiteral("bold"), text->bold ? "true" : "false");
            xml.writeAttribute(QStringLiteral("italic"), text->italic ? "true" : "false");
            xml.writeAttribute(QStringLiteral("align"), nameOf(text->alignment, kHorizontal));
            xml.writeAttribute(QStringLiteral("valign"), nameOf(text->alignment, kVertical));
            xml.writeAttribute(QStringLiteral("color"), text->color.name());
            // The writer escapes characters such as '<' and '&'. Brackets are written as they are,
            // since a prepared report is read back without looking for references.
            xml.writeCharacters(text->text);
            xml.writeEndElement();
        } else if (const auto* line = std::get_if<LineObject>(&object)) {
            // Attributes written next still belong to this element, and it must not get a
            // writeEndElement, which would close the page instead.
            xml.writeEmptyElement(QStringLiteral("line"));
            xml.writeAttribute(QStringLiteral("x1"), number(line->from.x()));
            xml.writeAttribute(QStringLiteral("y1"), number(line->from.y()));
            xml.writeAttribute(QStringLiteral("x2"), number(line->to.x()));
            xml.writeAttribute(QStringLiteral("y2"), number(line->to.y()));
            xml.writeAttribute(QStringLiteral("width"), number(line->width));
            xml.writeAttribute(QStringLiteral("color"), line->color.name());
        } else if (const auto* rect = std::get_if<RectObject>(&object)) {
            xml.writeEmptyElement(QStringLiteral("rect"));
            writeBox(rect->rect);
            xml.writeAttribute(QStringLiteral("border"), number(rect->border));
            xml.writeAttribute(QStringLiteral("color"), rect->color.name());
            xml.writeAttribute(
                QStringLiteral("fill"), rect->fill ? rect->fill->name() : QStringLiteral("none"));
        }
    }
    xml.writeEndElement();
}

} // namespace

// QPageSize gives the upright size, so landscape swaps the sides: A4 becomes 297 x 210. The
// Reader's limits and the scale in PaintPage both rest on this result.
QSizeF PageSetup::PaperSizeMm() const
{
    const QSizeF portrait = QPageSize::size(size, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

// The area that object coordinates refer to. It is positive for pages from a file because readPage
// refuses margins that use up the paper.
QSizeF PageSetup::ContentSizeMm() const
{
    const QSizeF paper = PaperSizeMm();
    return QSizeF(paper.width() - margins.left() - margins.right(),
        paper.height() - margins.top() - margins.bottom());
}

// The page's own margins are left at zero here because PaintPage shifts the origin by them itself.
QPageLayout PageSetup::DeviceLayout() const
{
    QPageLayout layout(
        QPageSize(size), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // In the standard mode a printer with hardware margins refuses zero margins and keeps its
    // previous paper; in full-page mode the device's origin is the paper's corner.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// A relative path is resolved against the current directory at the time of the call; an absolute
// one is returned unchanged.
QString FullPath(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
}

// Returns an empty string on success and otherwise the problem, in which case `parts` may hold the
// pieces found before it. "Page [n] of [[x]]" gives the literal "Page ", the variable n and the
// literal " of [x]".
QString ParseTemplateText(
    const QString& text, std::vector<TextPart>& parts, std::size_t maxReferences)
{
    std::size_t references = 0;
    parts.clear();
    QString literal;
    // Empty literals are not stored, so "[a][b]" gives two parts with nothing between them.
    const auto flushLiteral = [&] {
        if (!literal.isEmpty())
            parts.push_back({ literal, false });
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
        if (c == u']') {
            // A single ']' outside a reference stands for itself and a doubled one counts once, so
            // "]]]" comes out as "]]".
            literal += c;
            if (doubled)
                ++i;
        } else if (c != u'[') {
            literal += c;
        } else if (doubled) {
            literal += c;
            ++i;
        } else {
            // The first ']' ends the name and doubling has no meaning inside a reference: "[a]]"
            // is the variable a followed by a literal "]".
            const qsizetype end = text.indexOf(u']', i + 1);
            // Messages quote the text from the reference on, which is where the fault lies.
            const auto from = [&text, i] { return Excerpt(QStringView(text).sliced(i)); };
            if (end < 0)
                return QStringLiteral("Unterminated variable reference in text '%1' (write [[ for "
                                      "a literal [)")
                    .arg(from());
            const QStringView name = QStringView(text).sliced(i + 1, end - i - 1);
            if (name.isEmpty())
                return QStringLiteral("Empty variable reference [] in text '%1'").arg(from());
            // Usually a sign of a bracket left open earlier: in "[a and [b]" the name would run to
            // "a and [b".
            if (name.contains(u'[') || name.contains(u'\n'))
                return QStringLiteral("Malformed variable reference in text '%1' (write [[ for a "
                                      "literal [)")
                    .arg(from());
            // Compared with the allowance given by the caller, while the message names the limit
            // for the whole file, since the caller may already have used part of it.
            if (++references > maxReferences)
                return QStringLiteral("More than %1 variable references").arg(kMaxReferences);
            flushLiteral();
            parts.push_back({ name.toString(), true });
            // The loop's own step then moves past the closing bracket.
            i = end;
        }
    }
    flushLiteral();
    return {};
}

ReportPages ReadPageFile(const QString& path, PageFileKind kind)
{
    const QString full = FullPath(path);
    // Builds the error without a line or column, as there is no text yet to point into. It is
    // returned and not thrown, so each check shows its own throw.
    const auto fail = [&full](const QString& what) {
        return ReportError(QStringLiteral("%1: %2 (%3)").arg(kLoadError, what, full));
    };
    const QFileInfo info(full);
    if (!info.exists())
        throw fail(QStringLiteral("File not found"));
    if (!info.isFile())
        throw fail(QStringLiteral("Not a regular file"));
    const QString tooLarge
        = QStringLiteral("File is larger than %1 MiB").arg(kMaxFileBytes / (1024 * 1024));
    // Refuses a file that is plainly too large before anything is read, and bounds the first read
    // below, whose length comes from this size.
    if (info.size() > kMaxFileBytes)
        throw fail(tooLarge);
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        throw fail(QStringLiteral("Cannot open file: %1")
                       .arg(QString::fromStdString(
                           cli::ToEnglishReason(file.errorString().toStdString()))));
    // Read up to one byte past the cap, since the size on disk may have changed since it was
    // looked at; in pieces, so that a small file does not cost a buffer of the cap's size.
    QByteArray data = file.read(info.size() + 1);
    // Runs on while the file proves longer than its stated size. A piece never takes the data
    // beyond the cap plus one byte, and that extra byte is enough for ParsePageData to refuse it
    // as too large.
    while (data.size() <= kMaxFileBytes && !file.atEnd()) {
        const QByteArray piece
            = file.read(std::min<qint64>(64 * 1024, kMaxFileBytes + 1 - data.size()));
        // Nothing more came although the end was not reported; without the break the loop could go
        // on for ever.
        if (piece.isEmpty())
            break;
        data += piece;
    }
    return ParsePageData(data, full, kind);
}

// The order of the checks matters: the place of a bad byte can be worked out only when all before
// it is valid, and checkMarkup reports places and names on the strength of the UTF-8 check.
// Callers with bytes from elsewhere get the size limit here as well.
ReportPages ParsePageData(const QByteArray& bytes, const QString& fullPath, PageFileKind kind)
{
    const auto fail = [&fullPath](const QString& what) {
        return ReportError(QStringLiteral("%1: %2 (%3)").arg(kLoadError, what, fullPath));
    };
    if (bytes.size() > kMaxFileBytes)
        throw fail(QStringLiteral("File is larger than %1 MiB").arg(kMaxFileBytes / (1024 * 1024)));
    // A byte-order mark is how some editors start UTF-8; it is no part of the text, and
    // leaving it out keeps the columns of the first line right.
    const QByteArray data = bytes.startsWith("\xef\xbb\xbf") ? bytes.sliced(3) : bytes;
    // Stands after the removal of the byte-order mark, so a file with nothing but the mark and
    // blanks counts as empty.
    if (data.trimmed().isEmpty())
        throw fail(QStringLiteral("File is empty"));
    // Templates are UTF-8 whatever their XML declaration says; the text is decoded here so
    // that a broken byte is reported where it stands.
    if (const qsizetype bad = firstInvalidUtf8(data); bad >= 0) {
        // Neither 0xff nor 0xfe can start a UTF-8 sequence, so a UTF-16 byte-order mark is always
        // found as the bad byte at offset 0 and can be named for what it is.
        const bool utf16 = bad == 0 && (data.startsWith("\xff\xfe") || data.startsWith("\xfe\xff"));
        failAtByte(utf16 ? QStringLiteral("The file is UTF-16, not UTF-8")
                         : QStringLiteral("The file is not valid UTF-8: byte \\x%1")
                               .arg(static_cast<unsigned char>(data[bad]), 2, 16, QLatin1Char('0')),
            data, bad, fullPath);
    }
    checkMarkup(data, fullPath);
    return Reader(QString::fromUtf8(data), fullPath, kind).Read();
}

QString Excerpt(QStringView text)
{
    return excerpt(text, kExcerptLength);
}

namespace {

// Makes a piece of the file fit for a one-line message: control characters and the like are shown
// as escapes and the result is shortened. The limit applies to the result, escapes included.
QString excerpt(QStringView text, qsizetype limit)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tested only when another character is waiting, so a text that just fits gets no
        // ellipsis. An escape is added whole and may overrun: with a limit of 10 and 9 units in
        // place, \x01 makes 13 before the ellipsis follows.
        if (result.size() >= limit) {
            // Never cut a character in two.
            if (result.back().isHighSurrogate())
                result.chop(1);
            result += u'\u2026';
            break;
        }
        const char16_t c = text[i].unicode();
        const bool pairStart
            = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const bool pairEnd = QChar::isLowSurrogate(c) && i > 0 && text[i - 1].isHighSurrogate();
        // A newline becomes \x0a here. The branch below does the same for the Unicode line and
        // paragraph separators, which could also break the line, and for the invisible U+FEFF.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0))
            result += QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'));
        else if (c == 0x2028 || c == 0x2029 || c == 0xfeff
            || (QChar::isSurrogate(c) && !pairStart && !pairEnd))
            result += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        else
            result += QChar(c);
    }
    return result;
}

} // namespace

// QSaveFile collects the output in a temporary file and puts it in place on commit. If this throws
// earlier, an existing file at the path keeps its old content.
void WritePreparedReport(const ReportPages& report, const QString& path)
{
    const QString full = FullPath(path);
    QSaveFile file(full);
    // Asks the file for its error text when called, so it has to be used right after the step that
    // failed.
    const auto fail = [&] {
        return ReportError(
            WriteFailure { WriteStep::Save, WriteProblem::CannotWrite, file.errorString(), full });
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail();
    QXmlStreamWriter xml(&file);
    // The line breaks and indentation this adds between elements are whitespace that nextChild
    // skips when the report is read back.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(rootName(PageFileKind::Prepared));
    xml.writeAttribute(QStringLiteral("version"), QString::number(kFormatVersion));
    xml.writeAttribute(QStringLiteral("title"), report.title);
    for (const auto& page : report.pages)
        writePage(xml, page);
    xml.writeEndElement();
    xml.writeEndDocument();
    // After a writer error commit is not called at all, so an incomplete document does not replace
    // the file.
    if (xml.hasError() || !file.commit())
        throw fail();
}

} // namespace vorlik::report
