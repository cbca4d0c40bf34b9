// Reads the built help file sudoku.chm with libchm, the library behind Linux CHM viewers, and
// checks what the game relies on: every topic number the program asks for maps, through /#IVB
// and /#STRINGS, to a page of the archive by its bare name; each page covers its topic; every
// link and contents entry reaches a page and anchor that exist; the pages are UTF-8.

#include <chm_lib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

class ChmArchive
{
public:
    explicit ChmArchive(const char* path)
        : m_file(chm_open(path))
    { }
    ~ChmArchive()
    {
        if (m_file)
            chm_close(m_file);
    }
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return m_file != nullptr; }

    bool has(const std::string& path) const
    {
        chmUnitInfo info {};
        return chm_resolve_object(m_file, path.c_str(), &info) == CHM_RESOLVE_SUCCESS;
    }

    std::optional<std::string> read(const std::string& path) const
    {
        chmUnitInfo info {};
        if (chm_resolve_object(m_file, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
            return std::nullopt;
        std::string data(static_cast<size_t>(info.length), '\0');
        if (info.length > 0) {
            const LONGINT64 got
                = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char*>(data.data()),
                    0, static_cast<LONGINT64>(info.length));
            if (got != static_cast<LONGINT64>(info.length))
                return std::nullopt;
        }
        return data;
    }

    // The paths of the archive's normal files (pages, contents, index), not its system files.
    std::vector<std::string> files() const
    {
        std::vector<std::string> paths;
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, &collect, &paths);
        return paths;
    }

private:
    static int collect(chmFile*, chmUnitInfo* info, void* context)
    {
        static_cast<std::vector<std::string>*>(context)->emplace_back(info->path);
        return CHM_ENUMERATOR_CONTINUE;
    }

    chmFile* m_file;
};

std::uint32_t littleEndian32(const std::string& data, size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<size_t>(i)]);
    return value;
}

// Topic number -> page name, as a viewer resolves a context id: /#IVB holds a length and then
// pairs of (id, offset into /#STRINGS), where the page name stands zero-terminated.
std::map<std::uint32_t, std::string> contextMap(const ChmArchive& chm)
{
    std::map<std::uint32_t, std::string> map;
    const auto ivb = chm.read("/#IVB");
    const auto strings = chm.read("/#STRINGS");
    if (!ivb || !strings || ivb->size() < 4)
        return map;
    const size_t length = littleEndian32(*ivb, 0);
    EXPECT_EQ(length + 4, ivb->size()) << "the length word of /#IVB disagrees with its size";
    for (size_t at = 4; at + 8 <= ivb->size(); at += 8) {
        const std::uint32_t id = littleEndian32(*ivb, at);
        const std::uint32_t offset = littleEndian32(*ivb, at + 4);
        if (offset >= strings->size()) {
            ADD_FAILURE() << "topic " << id << " points past the end of /#STRINGS";
            continue;
        }
        map[id] = std::string(strings->c_str() + offset);
    }
    return map;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPage(const std::string& path)
{
    return endsWith(path, ".htm") || endsWith(path, ".html");
}

bool isValidUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (lead < 0x80)
            extra = 0;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3;
        else
            return false;
        if (extra > s.size() - i - 1)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// The folder part of an archive path, with its trailing slash: "/a/b.htm" -> "/a/".
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

class HelpFile : public ::testing::Test
{
protected:
    ChmArchive chm { VORLIK_HELP_FILE };

    void SetUp() override { ASSERT_TRUE(chm.isOpen()) << "cannot open " << VORLIK_HELP_FILE; }
};

// The numbers the game asks for (F1, the help command) and the ones its form carries.
constexpr std::uint32_t kTopics[] = { 1, 21, 25, 26, 27 };

TEST_F(HelpFile, EveryTopicNumberOpensAPageByItsBareName)
{
    const auto map = contextMap(chm);
    for (std::uint32_t topic : kTopics) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        const auto it = map.find(topic);
        ASSERT_NE(it, map.end()) << "the topic is not in the context map";
        const std::string& page = it->second;
        // A folder in the name is the build path the stock FPC 3.2.2 writer leaves there; the
        // viewer then falls back to the default page without a word.
        EXPECT_EQ(page.find('/'), std::string::npos) << page;
        EXPECT_TRUE(isPage(page)) << page;
        EXPECT_TRUE(chm.has("/" + page)) << page << " is not in the archive";
    }
}

struct TopicCase
{
    std::uint32_t topic;
    std::vector<std::string> phrases;
};

void PrintTo(const TopicCase& topicCase, std::ostream* os)
{
    *os << "topic " << topicCase.topic;
}

class ChmTopicPage : public HelpFile, public ::testing::WithParamInterface<TopicCase>
{ };

// Each page has to explain what the game opens it for.
TEST_P(ChmTopicPage, CoversItsSubject)
{
    const TopicCase& param = GetParam();
    const auto map = contextMap(chm);
    const auto it = map.find(param.topic);
    ASSERT_NE(it, map.end());
    const auto page = chm.read("/" + it->second);
    ASSERT_TRUE(page.has_value());
    for (const std::string& phrase : param.phrases)
        EXPECT_NE(page->find(phrase), std::string::npos) << "missing: " << phrase;
}

INSTANTIATE_TEST_SUITE_P(Topics, ChmTopicPage,
    ::testing::Values(
        // 1, overview: the game, the board and how to play with the mouse.
        TopicCase { 1, { "Doppelklick", "Hilfszahlen", "Klick", "Spielfeld", "Neues Spiel" } },
        // 21, the board: cells, candidate marks and the colours.
        TopicCase { 21, { "Hilfszahlen", "blaue", "roten", "grau", "<b>X</b>" } },
        // 25, the five buttons with their shortcuts.
        TopicCase { 25,
            { "Neues Spiel", "Strg+N", "Wiederholen", "Strg+W", "Aufloesen", "Strg+A", "Prüfen",
                "Strg+P", "Beenden", "Strg+E", "Esc", "Es sind nicht alle Zellen ausgefüllt!",
                "Fehler gefunden!", "Bravo, alles richtig!", "Fertig.",
                "Es existiert keine gültige Lösung." } },
        // 26, the levels and what the generator guarantees.
        TopicCase { 26,
            { "leicht", "mittel", "schwer", "sehr schwer", "35", "31", "27", "18",
                "genau eine Lösung" } },
        // 27, both menus and every command in them.
        TopicCase { 27,
            { "Sudoku", "Hilfe", "Felder leeren", "Strg+F", "Drucken", "Strg+D", "Wie geht Sudoku",
                "Handbuch", "Strg+B", "Strg+H", "Info", "Strg+I", "Strg+W" } }),
    [](const ::testing::TestParamInfo<TopicCase>& topicInfo) {
        return "Topic" + std::to_string(topicInfo.param.topic);
    });

TEST_F(HelpFile, PagesAreDeclaredAndEncodedAsUtf8)
{
    int pages = 0;
    for (const std::string& path : chm.files()) {
        if (!isPage(path))
            continue;
        SCOPED_TRACE(path);
        ++pages;
        const auto text = chm.read(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_NE(
            text->find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
            std::string::npos);
        EXPECT_TRUE(isValidUtf8(*text));
    }
    EXPECT_GE(pages, 5);
}

struct Link
{
    std::string from;
    std::string target;
};

// Links of the pages (href) and entries of the contents and index (Local), except those that
// leave the help file.
std::vector<Link> internalLinks(const ChmArchive& chm)
{
    static const std::regex href(R"re(href="([^"]*)")re", std::regex::icase);
    static const std::regex local(
        R"re(<param\s+name="Local"\s+value="([^"]*)")re", std::regex::icase);
    std::vector<Link> links;
    for (const std::string& path : chm.files()) {
        const bool sitemap = endsWith(path, ".hhc") || endsWith(path, ".hhk");
        if (!isPage(path) && !sitemap)
            continue;
        const auto text = chm.read(path);
        if (!text)
            continue;
        const std::regex& pattern = sitemap ? local : href;
        for (auto it = std::sregex_iterator(text->begin(), text->end(), pattern);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1];
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                continue;
            links.push_back({ path, target });
        }
    }
    return links;
}

TEST_F(HelpFile, EveryLinkReachesAPageAndAnchorThatExist)
{
    const std::vector<Link> links = internalLinks(chm);
    // The contents and the index alone hold dozens of entries; a handful means the scan broke.
    ASSERT_GE(links.size(), 40u);
    for (const Link& link : links) {
        SCOPED_TRACE(link.from + " -> " + link.target);
        const size_t hash = link.target.find('#');
        const std::string file = link.target.substr(0, hash);
        const std::string anchor = hash == std::string::npos ? "" : link.target.substr(hash + 1);
        const std::string path = file.empty() ? link.from : folderOf(link.from) + file;
        const auto page = chm.read(path);
        ASSERT_TRUE(page.has_value()) << "no page " << path;
        if (!anchor.empty()) {
            const bool named = page->find("name=\"" + anchor + "\"") != std::string::npos
                || page->find("id=\"" + anchor + "\"") != std::string::npos;
            EXPECT_TRUE(named) << "no anchor " << anchor << " in " << path;
        }
    }
}

TEST_F(HelpFile, ContentsListEveryTopicPage)
{
    std::string contents;
    for (const std::string& path : chm.files()) {
        if (endsWith(path, ".hhc"))
            contents += chm.read(path).value_or("");
    }
    ASSERT_FALSE(contents.empty()) << "the help file has no table of contents";
    bool hasIndex = false;
    for (const std::string& path : chm.files())
        hasIndex = hasIndex || endsWith(path, ".hhk");
    EXPECT_TRUE(hasIndex) << "the help file has no keyword index";
    for (const auto& [topic, page] : contextMap(chm)) {
        EXPECT_NE(contents.find("value=\"" + page + "\""), std::string::npos)
            << "topic " << topic << " (" << page << ") is not in the contents";
    }
}

} // namespace
