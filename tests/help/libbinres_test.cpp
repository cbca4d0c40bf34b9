// The version reader: the parts of a version record, the template text and the shared reader
// that reads once per run.

#include "help/libbinres.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlik::help {
namespace {

// Exercises the version reader as separate TAppVersionInfo objects and as the shared one behind
// AppVersionInfo. Both take their record from a process-wide source: useVersion installs a fixed
// one, and an empty source brings back the version of the build. A reader keeps what it has read,
// so a new source shows only after Reload or, for the shared reader, after ReleaseAppVersionInfo,
// which is why both are reset around each test.
class VersionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetVersionSource({});
        ReleaseAppVersionInfo();
    }
    void TearDown() override
    {
        SetVersionSource({});
        ReleaseAppVersionInfo();
    }
    static void useVersion(TFileVersion version)
    {
        // The record is captured by value, because the source is called after this function has
        // returned.
        SetVersionSource([version] { return version; });
    }
};

TEST_F(VersionTest, ThisBuildIsVersion4_1_0_0)
{
    const TAppVersionInfo& info = AppVersionInfo();
    EXPECT_EQ(info.Major(), 4);
    EXPECT_EQ(info.Minor(), 1);
    EXPECT_EQ(info.Revision(), 0);
    EXPECT_EQ(info.BuildNo(), 0);
    // An empty template gives all four parts, joined by dots.
    EXPECT_EQ(info.GetVersionStrEx(QString()), QStringLiteral("4.1.0.0"));
}

TEST_F(VersionTest, PartsAreTheHalvesOfTheTwoRecordWords)
{
    // Major and revision sit in the high halves, minor and build in the low halves.
    useVersion({ 0xFFFF0001u, 0x00020003u });
    TAppVersionInfo info;
    // 0xFFFF0001 splits into 65535 and 1, and 0x00020003 into 2 and 3. The value 65535 also shows
    // that a part is unsigned; a signed half would give -1.
    EXPECT_EQ(info.Major(), 65535);
    EXPECT_EQ(info.Minor(), 1);
    EXPECT_EQ(info.Revision(), 2);
    EXPECT_EQ(info.BuildNo(), 3);
    EXPECT_EQ(info.GetMajorAsStr(), QStringLiteral("65535"));
    EXPECT_EQ(info.GetMinorAsStr(), QStringLiteral("1"));
    EXPECT_EQ(info.GetRevisionAsStr(), QStringLiteral("2"));
    EXPECT_EQ(info.GetBuildNoAsStr(), QStringLiteral("3"));

    useVersion(MakeFileVersion(10, 0, 3, 7));
    info.Reload();
    EXPECT_EQ(info.GetVersionStrEx(QString()), QStringLiteral("10.0.3.7"));
}

TEST_F(VersionTest, TemplateReplacesEveryPlaceholderExactly)
{
    useVersion(MakeFileVersion(12, 34, 56, 78));
    const TAppVersionInfo info;
    struct Case
    {
        const char* format;
        const char* text;
    };
    // Only complete placeholders are replaced: in "{mjr {mnr}}" the inner one becomes 34 and the
    // outer braces stay.
    const Case cases[] = {
        { "", "12.34.56.78" },
        { "{mjr}.{mnr}.{rev}.{bld}", "12.34.56.78" },
        { "{mjr}-{mjr}", "12-12" },
        { "v{bld}{bld} {rev}", "v7878 56" },
        // Case-sensitive: only the lower-case placeholders count.
        { "{MJR}.{mnr}", "{MJR}.34" },
        { "{Mnr}{rev}", "{Mnr}56" },
        { "{mjr {mnr}}", "{mjr 34}" },
        { "Version", "Version" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(info.GetVersionStrEx(QString::fromUtf8(c.format)), QString::fromUtf8(c.text));
    }
}

TEST_F(VersionTest, SharedReaderReadsOnceAndIsTheSameObject)
{
    const int before = VersionReadCount();
    TAppVersionInfo* first = &AppVersionInfo();
    TAppVersionInfo* second = &AppVersionInfo();
    EXPECT_EQ(first, second);
    EXPECT_EQ(VersionReadCount(), before + 1);

    // A version changed underneath is not seen until the reader reads again.
    useVersion(MakeFileVersion(5, 6, 7, 8));
    EXPECT_EQ(AppVersionInfo().Major(), 4);
    AppVersionInfo().Reload();
    EXPECT_EQ(AppVersionInfo().Major(), 5);
    // One read for the first use and one for Reload; the calls between them add none.
    EXPECT_EQ(VersionReadCount(), before + 2);
}

TEST_F(VersionTest, FailedReadLeavesTheSlotEmptySoTheNextUseTriesAgain)
{
    SetVersionSource([]() -> TFileVersion { throw std::runtime_error("Resource 1 not found"); });
    const int before = VersionReadCount();
    EXPECT_THROW(AppVersionInfo(), std::runtime_error);
    EXPECT_THROW(AppVersionInfo(), std::runtime_error);
    // Each failed attempt counts as a read, so the second call did try again and did not repeat a
    // stored error.
    EXPECT_EQ(VersionReadCount(), before + 2);

    useVersion(MakeFileVersion(4, 2, 0, 0));
    EXPECT_EQ(AppVersionInfo().Minor(), 2);
    EXPECT_EQ(VersionReadCount(), before + 3);
}

} // namespace
} // namespace vorlik::help
