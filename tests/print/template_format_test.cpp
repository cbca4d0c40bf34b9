// The text of a template: literal text, [Variable] references and the doubled brackets that
// stand for literal ones.

#include "print/report/pagexml.h"

#include <gtest/gtest.h>

namespace vorlik::report::test {
namespace {

// A part list written compactly: "lit:" or "var:" before each part.
QStringList Written(const std::vector<TextPart>& parts)
{
    // The prefix keeps a literal "a" and a variable "a" apart when two lists are compared.
    QStringList result;
    for (const auto& part : parts)
        result << (part.isVariable ? QStringLiteral("var:") : QStringLiteral("lit:")) + part.text;
    return result;
}

struct TextCase
{
    const char* text;
    QStringList parts;
};

TEST(TemplateText, SplitsIntoLiteralsAndReferences)
{
    // Brackets pair up from the left: in "[[[a]" the first two give a literal "[" and the third
    // opens the reference a. In "[a]]" the first "]" closes the reference and the second is plain
    // text. Blanks inside a reference belong to its name.
    const TextCase cases[] = {
        { "", {} },
        { "plain", { "lit:plain" } },
        { "[a]", { "var:a" } },
        { "x[a]y[b]", { "lit:x", "var:a", "lit:y", "var:b" } },
        { "[a][b]", { "var:a", "var:b" } },
        { "[[a]]", { "lit:[a]" } },
        { "[[[a]", { "lit:[", "var:a" } },
        { "a]b", { "lit:a]b" } },
        { "[a]]", { "var:a", "lit:]" } },
        { "Seite [PAGE#] von [TOTALPAGES]",
            { "lit:Seite ", "var:PAGE#", "lit: von ", "var:TOTALPAGES" } },
        { "[ Mixed Case 1 ]", { "var: Mixed Case 1 " } },
        { "ÄÖÜ [größe]", { "lit:ÄÖÜ ", "var:größe" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextPart> parts;
        // An empty return value means success; otherwise it holds the problem.
        EXPECT_EQ(ParseTemplateText(QString::fromUtf8(c.text), parts), QString());
        EXPECT_EQ(Written(parts), c.parts);
    }
}

TEST(TemplateText, RefusesMalformedReferences)
{
    // "[[[" fails because its first two brackets form a literal and the third is never closed. A
    // second "[" or a line break inside a reference is malformed.
    const std::pair<const char*, const char*> cases[] = {
        { "[abc", "Unterminated" },
        { "a [b] [c", "Unterminated" },
        { "[]", "Empty" },
        { "[[[", "Unterminated" },
        { "[a[b]", "Malformed" },
        { "[a\nb]", "Malformed" },
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        std::vector<TextPart> parts;
        // Just the start of the message is compared, so the wording after it may change.
        EXPECT_TRUE(
            ParseTemplateText(QString::fromUtf8(text), parts).startsWith(QLatin1String(problem)));
    }
}

} // namespace
} // namespace vorlik::report::test
