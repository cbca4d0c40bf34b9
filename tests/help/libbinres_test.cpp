// The version reader: the parts of a version record, the template text and the shared reader
// that reads once per run.

#include "help/libbinres.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlik::help {
namespace {

// A source that counts its reads; what it reads can be changed underneath.
class VersionTest : public ::testing::Test
{
protected:
    void useVersion(TFileVersion version)
    {
        m_source = [version] { return version; };
    }
    VersionSource source()
    {
        return [this] {
            ++m_reads;
            return m_source();
        };
    }
    VersionSource m_source = BuildFileVersion;
    int m_reads = 0;
};

TEST_F(VersionTest, ThisBuildIsVersion4_1_0_0)
{
    TSharedVersionInfo shared(BuildFileVersion);
    const TAppVersionInfo& info = shared.AppVersionInfo();
    EXPECT_EQ(info.Major(), 4);
    EXPECT_EQ(info.Minor(), 1);
    EXPECT_EQ(info.Revision(), 0);
    EXPECT_EQ(info.BuildNo(), 0);
    EXPECT_EQ(info.GetVersionStrEx(QString()), QStringLiteral("4.1.0.0"));
}

TEST_F(VersionTest, PartsAreTheHalvesOfTheTwoRecordWords)
{
    // Major and revision sit in the high halves, minor and build in the low halves.
    useVersion({ 0xFFFF0001u, 0x00020003u });
    TAppVersionInfo info(source());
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
    const TAppVersionInfo info(source());
    struct Case
    {
        const char* format;
        const char* text;
    };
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
    TSharedVersionInfo shared(source());
    TAppVersionInfo* first = &shared.AppVersionInfo();
    TAppVersionInfo* second = &shared.AppVersionInfo();
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_reads, 1);

    // A version changed underneath is not seen until the reader reads again.
    useVersion(MakeFileVersion(5, 6, 7, 8));
    EXPECT_EQ(shared.AppVersionInfo().Major(), 4);
    shared.AppVersionInfo().Reload();
    EXPECT_EQ(shared.AppVersionInfo().Major(), 5);
    EXPECT_EQ(m_reads, 2);

    // Released, the next use reads again.
    shared.ReleaseAppVersionInfo();
    EXPECT_EQ(shared.AppVersionInfo().Major(), 5);
    EXPECT_EQ(m_reads, 3);
}

TEST_F(VersionTest, FailedReadLeavesTheSlotEmptySoTheNextUseTriesAgain)
{
    m_source = []() -> TFileVersion { throw std::runtime_error("Resource 1 not found"); };
    TSharedVersionInfo shared(source());
    EXPECT_THROW(shared.AppVersionInfo(), std::runtime_error);
    EXPECT_THROW(shared.AppVersionInfo(), std::runtime_error);
    EXPECT_EQ(m_reads, 2);

    useVersion(MakeFileVersion(4, 2, 0, 0));
    EXPECT_EQ(shared.AppVersionInfo().Minor(), 2);
    EXPECT_EQ(m_reads, 3);
}

} // namespace
} // namespace vorlik::help
