/*
 * Packs the four configured version numbers into two words and splits them again into integers for
 * display. TSharedVersionInfo creates the reader on demand, the reader calls its source, and
 * formatting uses only the stored parts. A changed source therefore shows only after Reload or a
 * release.
 */
#include "help/libbinres.h"

#include "config/vorlik_config.h"

namespace vorlik::help {

namespace {
// A version record has 16 bits per part.
constexpr bool fitsPart(int part)
{
    return part >= 0 && part <= 0xFFFF;
}
// The casts in BuildFileVersion would silently wrap a larger part, 65536 to 0, so the build stops
// here instead.
static_assert(fitsPart(config::kVersionMajor) && fitsPart(config::kVersionMinor)
        && fitsPart(config::kVersionRevision) && fitsPart(config::kVersionBuild),
    "every part of the project version must lie in 0..65535");

} // namespace

TFileVersion BuildFileVersion()
{
    return MakeFileVersion(static_cast<std::uint16_t>(config::kVersionMajor),
        static_cast<std::uint16_t>(config::kVersionMinor),
        static_cast<std::uint16_t>(config::kVersionRevision),
        static_cast<std::uint16_t>(config::kVersionBuild));
}

TAppVersionInfo::TAppVersionInfo(VersionSource source)
    : FSource(std::move(source))
{
    Reload();
}

void TAppVersionInfo::Reload()
{
    // The source is called before any field changes, so if it throws during a later Reload the old
    // parts stay. FileVersionMS 0x00020005 splits into major 2 and minor 5.
    const TFileVersion version = FSource();
    FMajor = static_cast<std::int32_t>(version.FileVersionMS >> 16);
    FMinor = static_cast<std::int32_t>(version.FileVersionMS & 0xFFFFu);
    FRevision = static_cast<std::int32_t>(version.FileVersionLS >> 16);
    FBuildNo = static_cast<std::int32_t>(version.FileVersionLS & 0xFFFFu);
}

QString TAppVersionInfo::GetVersionStrEx(const QString& Ver_Format) const
{
    QString result = Ver_Format.isEmpty() ? QString::fromLatin1(C_DEF_VER_FORMAT) : Ver_Format;
    // One placeholder after the other, each over the result of the one before.
    result.replace(QStringLiteral("{mjr}"), GetMajorAsStr(), Qt::CaseSensitive);
    // Inserted text is digits only, so no replacement can form a later placeholder.
    result.replace(QStringLiteral("{mnr}"), GetMinorAsStr(), Qt::CaseSensitive);
    result.replace(QStringLiteral("{rev}"), GetRevisionAsStr(), Qt::CaseSensitive);
    result.replace(QStringLiteral("{bld}"), GetBuildNoAsStr(), Qt::CaseSensitive);
    return result;
}

TSharedVersionInfo::TSharedVersionInfo(VersionSource source)
    : FSource(std::move(source))
{ }

TAppVersionInfo& TSharedVersionInfo::AppVersionInfo()
{
    // A reader whose constructor threw never reaches the slot, so the next call tries again.
    if (!FVersionInfo)
        FVersionInfo = std::make_unique<TAppVersionInfo>(FSource);
    return *FVersionInfo;
}

// References obtained earlier from AppVersionInfo dangle after this.
void TSharedVersionInfo::ReleaseAppVersionInfo()
{
    FVersionInfo.reset();
}

} // namespace vorlik::help
