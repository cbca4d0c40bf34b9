#pragma once
// The program's file version, four 16-bit parts (major, minor, revision, build).
//
// Linux executables carry no version record, so the record is the build's own: the project
// version that CMake writes into config/vorlik_config.h, laid out like a version record's
// fixed part as two 32-bit words. The run's shared reader (TSharedVersionInfo, one in the
// program's services) reads it once per run, at its first use; tests hand in another source.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorlik::help {

// The file version as a version record holds it: major in the high and minor in the low half
// of the most significant word, revision and build likewise in the least significant word.
struct TFileVersion
{
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
};

constexpr TFileVersion MakeFileVersion(
    std::uint16_t major, std::uint16_t minor, std::uint16_t revision, std::uint16_t build)
{
    return { (std::uint32_t { major } << 16) | minor, (std::uint32_t { revision } << 16) | build };
}

// The version of this build.
TFileVersion BuildFileVersion();

// Where Reload reads the version (BuildFileVersion in the program); it may throw when there is
// no version to read.
using VersionSource = std::function<TFileVersion()>;

constexpr const char* C_DEF_VER_FORMAT = "{mjr}.{mnr}.{rev}.{bld}";

class TAppVersionInfo
{
public:
    // Reads the version from the source; an error of the source leaves the constructor.
    explicit TAppVersionInfo(VersionSource source);

    // Reads the four parts again.
    void Reload();

    std::int32_t Major() const { return FMajor; }
    std::int32_t Minor() const { return FMinor; }
    std::int32_t Revision() const { return FRevision; }
    std::int32_t BuildNo() const { return FBuildNo; }

    QString GetMajorAsStr() const { return QString::number(FMajor); }
    QString GetMinorAsStr() const { return QString::number(FMinor); }
    QString GetRevisionAsStr() const { return QString::number(FRevision); }
    QString GetBuildNoAsStr() const { return QString::number(FBuildNo); }

    // The template with every "{mjr}", then every "{mnr}", "{rev}" and "{bld}" replaced by the
    // part (exact case); an empty template is C_DEF_VER_FORMAT.
    QString GetVersionStrEx(const QString& Ver_Format) const;

private:
    VersionSource FSource;
    std::int32_t FMajor = 0;
    std::int32_t FMinor = 0;
    std::int32_t FRevision = 0;
    std::int32_t FBuildNo = 0;
};

// The shared reader of a run: the reader is created (and so reads the version) at the first
// call of AppVersionInfo; later calls return the same reader. If reading fails the error leaves
// AppVersionInfo and the next call tries again.
class TSharedVersionInfo
{
public:
    explicit TSharedVersionInfo(VersionSource source);

    TAppVersionInfo& AppVersionInfo();
    // Releases the reader; the next AppVersionInfo() reads the version again.
    void ReleaseAppVersionInfo();

private:
    VersionSource FSource;
    // Empty until first use.
    std::unique_ptr<TAppVersionInfo> FVersionInfo;
};

} // namespace vorlik::help
