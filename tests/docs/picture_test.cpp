// The README's picture is the game's window as the screenshot tool draws it today: same size,
// same layout, same texts and digits. The comparison forgives what a change of font hinting or
// of FreeType moves (glyph edges by a pixel, their shades), and nothing a player would see:
// every pixel of each picture must find a pixel of nearly its colour within one pixel in the
// other, and where one does not, such pixels must stay scattered. A 16 x 16 block with more of
// them than kMaxPerBlock holds a changed word, digit or mark.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kTolerance = 96; // per colour channel, of 255
constexpr int kBlock = 16;
constexpr int kMaxPerBlock = 16;

struct Difference
{
    bool sameSize = false;
    int unmatched = 0; // pixels without a near match, both ways
    int worstBlock = 0; // most of them in one block
    int worstX = 0, worstY = 0; // that block's top left corner
};

// Pixels of a with no pixel of b within one pixel and kTolerance per channel, counted per block.
void countUnmatched(const QImage& a, const QImage& b, std::vector<int>& blocks, int& total)
{
    const int columns = (a.width() + kBlock - 1) / kBlock;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx;
                    const int v = y + dy;
                    if (u < 0 || v < 0 || u >= b.width() || v >= b.height())
                        continue;
                    const QRgb q = b.pixel(u, v);
                    near = std::abs(qRed(p) - qRed(q)) <= kTolerance
                        && std::abs(qGreen(p) - qGreen(q)) <= kTolerance
                        && std::abs(qBlue(p) - qBlue(q)) <= kTolerance;
                }
            if (!near) {
                ++blocks[(y / kBlock) * columns + x / kBlock];
                ++total;
            }
        }
}

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    d.sameSize = !a.isNull() && a.size() == b.size();
    if (!d.sameSize)
        return d;
    const int columns = (a.width() + kBlock - 1) / kBlock;
    const int rows = (a.height() + kBlock - 1) / kBlock;
    std::vector<int> ab(columns * rows), ba(columns * rows);
    countUnmatched(a, b, ab, d.unmatched);
    countUnmatched(b, a, ba, d.unmatched);
    for (int i = 0; i < columns * rows; ++i) {
        const int worst = std::max(ab[i], ba[i]);
        if (worst > d.worstBlock) {
            d.worstBlock = worst;
            d.worstX = i % columns * kBlock;
            d.worstY = i / columns * kBlock;
        }
    }
    return d;
}

bool same(const Difference& d)
{
    return d.sameSize && d.worstBlock <= kMaxPerBlock;
}

std::string describe(const Difference& d)
{
    if (!d.sameSize)
        return "the pictures differ in size (or one does not load)";
    return std::to_string(d.unmatched) + " pixels without a match, " + std::to_string(d.worstBlock)
        + " of them in the block at " + std::to_string(d.worstX) + "," + std::to_string(d.worstY);
}

QImage load(const fs::path& file)
{
    return QImage(QString::fromStdString(file.string()));
}

const fs::path kReadmePicture = VORLIK_README_PICTURE;
const fs::path kScreenshots = VORLIK_SCREENSHOT_DIR;

TEST(ReadmePicture, IsTheGameWindowAsItIsDrawnToday)
{
    const Difference d = compare(load(kReadmePicture), load(kScreenshots / "offen.png"));
    EXPECT_TRUE(same(d)) << describe(d) << ". If the window changed on purpose: cp "
                         << (kScreenshots / "offen.png") << " " << kReadmePicture;
}

// Another state of the same game is told apart, down to one cell's candidate marks.
TEST(ReadmePicture, ComparisonSeesEveryOtherStateOfTheGame)
{
    const QImage readme = load(kReadmePicture);
    for (const char* other : { "spiel.png", "pruefen.png", "geloest.png", "fenster.png" }) {
        const Difference d = compare(readme, load(kScreenshots / other));
        EXPECT_FALSE(same(d)) << other << ": " << describe(d);
    }
}

// The window drawn again with the fonts hinted otherwise (fontconfig's settings, which Qt
// follows) still counts as the same picture.
TEST(ReadmePicture, ComparisonForgivesAnotherFontHinting)
{
    const fs::path work
        = fs::temp_directory_path() / ("vorlik-picture-test-" + std::to_string(::getpid()));
    fs::create_directories(work);
    for (const char* style : { "hintnone", "hintfull" }) {
        SCOPED_TRACE(style);
        const fs::path config = work / (std::string(style) + ".conf");
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n"
                                 "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                 "<fontconfig><include>/etc/fonts/fonts.conf</include>"
                                 "<match target=\"font\">"
                                 "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
                                 "<edit name=\"hintstyle\" mode=\"assign\"><const>"
                              << style << "</const></edit></match></fontconfig>\n";
        const fs::path folder = work / style;
        std::string tool = VORLIK_SCREENSHOT_TOOL;
        std::string out = folder.string();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("FONTCONFIG_FILE=", 0) != 0)
                env.emplace_back(*e);
        env.push_back("FONTCONFIG_FILE=" + config.string());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = { tool.data(), out.data(), nullptr };
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const QImage redrawn = load(folder / "offen.png");
        const QImage today = load(kScreenshots / "offen.png");
        // The hinting did change the pixels, or this case proves nothing.
        ASSERT_EQ(redrawn.size(), today.size());
        EXPECT_NE(redrawn, today);
        const Difference d = compare(load(kReadmePicture), redrawn);
        EXPECT_TRUE(same(d)) << describe(d);
    }
    fs::remove_all(work);
}

} // namespace
