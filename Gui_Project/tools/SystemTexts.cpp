/*
 * Builds display strings from values the caller has already obtained, without calling for system
 * information itself. Numbers in the Windows and memory lines follow the given locale, while the
 * browser version is joined with plain points.
 */
#include "tools/SystemTexts.h"

#include "tools/NumberFormat.h"

namespace tools {
namespace {

// major "." minor read as a decimal number: the minor's trailing zeros go,
// and the decimal sign with them when nothing is left.
std::string VersionNumber(DWORD major, DWORD minor, LCID locale)
{
    std::string fraction = std::to_string(minor);
    // Minor 10 shrinks to "1", so 4 and 10 give "4.1"; minor 0 shrinks to nothing, so 5 and 0 give
    // "5".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string number = std::to_string(major);
    return fraction.empty() ? number : number + DecimalSign(locale) + fraction;
}

std::string Kbytes(SIZE_T bytes, LCID locale)
{
    return FormatGrouped(static_cast<double>(bytes) / 1024.0, locale) + " Kbyte";
}

}  // namespace

std::string WindowsLine(DWORD platform, DWORD major, DWORD minor, DWORD build, LCID locale)
{
    std::string version = VersionNumber(major, minor, locale) + "(" + std::to_string(build) + ")";
    switch (platform) {
    case 0:
        return "  Unidentified";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "  Windows 95, version " + version;
    case VER_PLATFORM_WIN32_NT:
        return "  Windows NT, version " + version;
    default:
        return "  ";
    }
}

std::array<std::string, 7> MemoryLabels(const MEMORYSTATUS& status, LCID locale)
{
    // The order is fixed: callers can tell the values apart only by their position.
    return {
        FormatGrouped(status.dwMemoryLoad, locale) + " % used",
        Kbytes(status.dwTotalPhys, locale),
        Kbytes(status.dwAvailPhys, locale),
        Kbytes(status.dwTotalPageFile, locale),
        Kbytes(status.dwAvailPageFile, locale),
        Kbytes(status.dwTotalVirtual, locale),
        Kbytes(status.dwAvailVirtual, locale),
    };
}

std::string BrowserVersionText(const DLLVERSIONINFO& version)
{
    return "Internet Explorer " + std::to_string(version.dwMajorVersion) + "." +
           std::to_string(version.dwMinorVersion) + "." + std::to_string(version.dwBuildNumber);
}

std::string DeviceTypeText(int driveType)
{
    // The index is the type number itself. This numbering is not that of GetDriveType, where 2
    // means removable, so its result cannot be passed in directly.
    static const char* const kNames[] = {"Unknown", "Removable", "Fixed", "Remote", "CDRom", "RamDisk"};
    return driveType >= 0 && driveType < 6 ? kNames[driveType] : "";
}

}  // namespace tools
