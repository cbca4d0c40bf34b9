// Checks the built manual handbuch.pdf through poppler's command-line tools, which see the PDF
// as a reader's program does: the text holds every chapter heading with its number and the
// program's messages with their umlauts, the pages are A4 and numbered, and the pictures made
// at build time are in it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments (no shell) and returns its standard output, or fails the test.
std::string run(std::vector<std::string> args)
{
    const fs::path out
        = fs::temp_directory_path() / ("vorlik-manual-test-" + std::to_string(::getpid()) + ".out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << args[0] << " (poppler-utils)";
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0] << " failed";
    return text.str();
}

// The text of the manual with every run of white space, line breaks included, as one blank.
std::string manualText()
{
    const std::string raw = run({ "pdftotext", "-enc", "UTF-8", VORLIK_MANUAL_FILE, "-" });
    return std::regex_replace(raw, std::regex(R"(\s+)"), " ");
}

TEST(Manual, HoldsEveryChapterHeadingInOrder)
{
    const std::string text = manualText();
    const std::vector<std::string> chapters = {
        "1 Installation und Start",
        "2 Das Fenster",
        "3 Spielen mit der Maus",
        "4 Die Befehle",
        "5 Das Prüfen und seine Meldungen",
        "6 Das Auflösen",
        "7 Ein eigenes Rätsel eingeben",
        "8 Drucken und PDF-Export",
        "9 Hilfe und Information",
    };
    // Each heading stands in the contents and again at its chapter; the chapters keep their order.
    size_t contentsAt = 0;
    size_t chapterAt = text.find("Inhalt");
    ASSERT_NE(chapterAt, std::string::npos) << "no table of contents";
    for (const std::string& heading : chapters) {
        SCOPED_TRACE(heading);
        contentsAt = text.find(heading, contentsAt);
        ASSERT_NE(contentsAt, std::string::npos) << "not in the contents";
        ++contentsAt;
    }
    chapterAt = contentsAt;
    for (const std::string& heading : chapters) {
        SCOPED_TRACE(heading);
        chapterAt = text.find(heading, chapterAt);
        ASSERT_NE(chapterAt, std::string::npos) << "no chapter after the contents";
        ++chapterAt;
    }
}

// The text inside the page body: the header band with the chapter and the footer with the
// page number (12 mm each inside margins of 14 mm, so 74 pt from either edge) are cut away,
// and a paragraph split by a page break reads on as one.
std::string bodyText()
{
    const std::string raw = run({ "pdftotext", "-enc", "UTF-8", "-x", "0", "-y", "76", "-W", "595",
        "-H", "690", VORLIK_MANUAL_FILE, "-" });
    return std::regex_replace(raw, std::regex(R"(\s+)"), " ");
}

// The plain text of an HTML fragment as a reader sees it.
std::string plain(std::string html)
{
    html = std::regex_replace(html, std::regex("<[^>]*>"), "");
    html = std::regex_replace(html, std::regex("&nbsp;"), " ");
    html = std::regex_replace(html, std::regex("&amp;"), "&");
    html = std::regex_replace(html, std::regex(R"(\s+)"), " ");
    const auto first = html.find_first_not_of(' ');
    const auto last = html.find_last_not_of(' ');
    return first == std::string::npos ? "" : html.substr(first, last - first + 1);
}

// Every paragraph, list item and heading of the source reaches the pages, in source order:
// the layout loses nothing when it moves headings and breaks pages. Figures are left out, they
// depend on the screenshots. White space and hyphens are ignored, since a line may break after
// a slash, and pdftotext drops the hyphen of a word broken at its hyphen ("E-Mail-Adresse").
TEST(Manual, KeepsEveryParagraphOfItsSource)
{
    std::ifstream in(VORLIK_MANUAL_SOURCE, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << VORLIK_MANUAL_SOURCE;
    std::stringstream source;
    source << in.rdbuf();
    const std::string html = std::regex_replace(source.str(), std::regex(R"(\s+)"), " ");
    const std::regex blanks("[ -]");
    const std::string text = std::regex_replace(bodyText(), blanks, "");

    static const std::regex block(R"re(<(p|li|h1|h2)(\s[^>]*)?>(.*?)</\1>)re");
    size_t at = 0;
    int checked = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), block);
         it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2];
        if (attributes.find("class=\"bild\"") != std::string::npos)
            continue;
        const std::string shown = plain((*it)[3]);
        const std::string wanted = std::regex_replace(shown, blanks, "");
        if (wanted.empty())
            continue;
        ++checked;
        const size_t found = text.find(wanted, at);
        EXPECT_NE(found, std::string::npos) << "lost or out of order: " << shown;
        if (found != std::string::npos)
            at = found + 1;
    }
    EXPECT_GE(checked, 80);
}

TEST(Manual, QuotesTheProgramsTextsWithTheirUmlauts)
{
    const std::string text = manualText();
    for (const std::string quote : { "Es sind nicht alle Zellen ausgefüllt!", "3 Fehler gefunden!",
             "Bravo, alles richtig!", "Fertig.", "Es existiert keine gültige Lösung.",
             "Cannot Open Helpfile sudoku.chm Context 26", "Hilfszahlen", "Schließen", "Strg+W",
             "Felder leeren", "handbuch.pdf", "sudoku.chm", "Sudoku.lrf" }) {
        EXPECT_NE(text.find(quote), std::string::npos) << "missing: " << quote;
    }
    // Umlauts that went through a wrong code page come out as two characters.
    for (const std::string broken : { "Ã¼", "Ã¤", "Ã¶", "ÃŸ", "\xEF\xAC\x80", "\xEF\xAC\x82" })
        EXPECT_EQ(text.find(broken), std::string::npos) << "garbled text: " << broken;
}

TEST(Manual, PagesAreA4AndNumbered)
{
    const std::string info = run({ "pdfinfo", VORLIK_MANUAL_FILE });
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))")));
    const int count = std::stoi(pages[1]);
    EXPECT_GE(count, 10);
    const std::string text = manualText();
    // The title page is bare; every other page carries its number.
    for (int page = 2; page <= count; ++page) {
        const std::string footer
            = "Seite " + std::to_string(page) + " von " + std::to_string(count);
        EXPECT_NE(text.find(footer), std::string::npos) << "missing: " << footer;
    }
}

// The header band of every page but the title holds the manual's title and the chapter's
// heading, and nothing from the text around it.
TEST(Manual, HeaderBandNamesTheChapterOnly)
{
    std::smatch pages;
    const std::string info = run({ "pdfinfo", VORLIK_MANUAL_FILE });
    ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))")));
    const std::regex header(R"(^ ?VORLIK Sudoku – Handbuch (\d \D+)? ?$)");
    for (int page = 2; page <= std::stoi(pages[1]); ++page) {
        const std::string number = std::to_string(page);
        const std::string band = std::regex_replace(
            run({ "pdftotext", "-enc", "UTF-8", "-f", number, "-l", number, "-x", "0", "-y", "0",
                "-W", "595", "-H", "74", VORLIK_MANUAL_FILE, "-" }),
            std::regex(R"(\s+)"), " ");
        EXPECT_TRUE(std::regex_match(band, header)) << "page " << page << ": " << band;
    }
}

// One line of text on a page as pdftotext -bbox-layout sees it, in points from the page's top.
struct TextLine
{
    std::string text;
    double top = 0;
    double bottom = 0;
};

// Every page's lines, in reading order.
std::vector<std::vector<TextLine>> pageLines()
{
    const std::string xml
        = run({ "pdftotext", "-enc", "UTF-8", "-bbox-layout", VORLIK_MANUAL_FILE, "-" });
    static const std::regex lineTag(
        R"re(<line xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([\s\S]*?)</line>)re");
    static const std::regex wordTag(R"re(<word [^>]*>([^<]*)</word>)re");
    std::vector<std::vector<TextLine>> pages;
    size_t at = xml.find("<page ");
    while (at != std::string::npos) {
        const size_t next = xml.find("<page ", at + 1);
        const std::string page = xml.substr(at, next == std::string::npos ? next : next - at);
        std::vector<TextLine> lines;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), lineTag);
             it != std::sregex_iterator(); ++it) {
            const std::string inner = (*it)[3];
            std::string text;
            for (auto w = std::sregex_iterator(inner.begin(), inner.end(), wordTag);
                 w != std::sregex_iterator(); ++w) {
                if (!text.empty())
                    text += ' ';
                text += (*w)[1].str();
            }
            lines.push_back({ text, std::stod((*it)[1]), std::stod((*it)[2]) });
        }
        pages.push_back(lines);
        at = next;
    }
    return pages;
}

// The page's frame in points: 14 mm margins, a 12 mm header band and a 12 mm footer band.
constexpr double kPoint = 72.0 / 25.4;
constexpr double kBodyTop = (14 + 12) * kPoint;
constexpr double kBodyBottom = (297 - 14 - 12) * kPoint;
// The header's rule lies 8.4 mm into its band; the header's text stays above it.
constexpr double kHeaderRule = (14 + 8.4) * kPoint;

struct PageBody
{
    std::vector<TextLine> lines;
    std::string header;
};

PageBody bodyOf(const std::vector<TextLine>& lines)
{
    PageBody body;
    for (const TextLine& line : lines) {
        if (line.bottom <= kHeaderRule)
            body.header += line.text + " ";
        else if (line.top < kBodyBottom)
            body.lines.push_back(line);
    }
    return body;
}

// A paragraph broken across pages must go on where it left off: the last line of a page is
// not printed again at the top of the next, not even clipped under the header band, where a
// reader does not see it but a search and a copy from the PDF find it.
TEST(Manual, NoLineIsPrintedTwiceAcrossAPageBreak)
{
    const auto pages = pageLines();
    ASSERT_GE(pages.size(), 10u);
    for (size_t p = 1; p < pages.size(); ++p) {
        const PageBody body = bodyOf(pages[p]);
        SCOPED_TRACE("page " + std::to_string(p + 1));
        for (const TextLine& line : body.lines) {
            EXPECT_GE(line.top, kBodyTop - 1.0)
                << "a line reaches into the header band: " << line.text;
        }
        const PageBody before = bodyOf(pages[p - 1]);
        if (!before.lines.empty() && !body.lines.empty()) {
            EXPECT_NE(before.lines.back().text, body.lines.front().text)
                << "the last line of the page before is repeated";
        }
    }
}

// No page is left nearly blank without reason. A page filled less than a third is fine only
// at the end of a chapter, and then it starts with a heading of its own: it must not hold
// just the rest of a table or paragraph from the page before, nor be left short because a
// heading or paragraph moved on to the next page of the same chapter.
TEST(Manual, NoPageIsLeftNearlyBlank)
{
    const auto pages = pageLines();
    ASSERT_GE(pages.size(), 10u);
    static const std::regex heading(R"(^(\d+(\.\d+)? \S.*|Inhalt)$)");
    for (size_t p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PageBody body = bodyOf(pages[p]);
        ASSERT_FALSE(body.lines.empty());
        double bottom = kBodyTop;
        for (const TextLine& line : body.lines)
            bottom = std::max(bottom, line.bottom);
        if ((bottom - kBodyTop) / (kBodyBottom - kBodyTop) >= 1.0 / 3)
            continue;
        const bool chapterGoesOn
            = p + 1 < pages.size() && bodyOf(pages[p + 1]).header == body.header;
        EXPECT_FALSE(chapterGoesOn) << "nearly blank, and the next page goes on with its chapter";
        EXPECT_TRUE(std::regex_match(body.lines.front().text, heading))
            << "nearly blank with only the rest of the page before: " << body.lines.front().text;
    }
}

TEST(Manual, ShowsThePicturesMadeAtBuildTime)
{
    // pdfimages lists one line per picture below a two-line header.
    const std::string list = run({ "pdfimages", "-list", VORLIK_MANUAL_FILE });
    const auto lines = std::count(list.begin(), list.end(), '\n');
    // The title page's icon is always there; the window screenshots when the build makes them.
    const long expected = 1 + 5; // the icon on the title page and the five window pictures
    EXPECT_GE(lines - 2, expected) << list;
}

} // namespace
