#include "registryscan/BackupName.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

#include "foundation/ProgramVersion.h"
#include "registryscan/CheckText.h"

namespace registryscan {
namespace {

// A decimal sign that could not stand in a file name, or that would keep
// the pair from being listed ("_"), is written as a dot.
std::string UsableDecimalSign(const std::string& sign)
{
    if (sign.empty())
        return ".";
    for (char c : sign)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|_").find(c) != std::string_view::npos)
            return ".";
    return sign;
}

}  // namespace

std::string TimeText(double secondsSinceMidnight, const std::string& decimalSign)
{
    float single = static_cast<float>(secondsSinceMidnight);
    char text[48];
    // Seconds since midnight stay below 86,400: seven significant digits
    // never need an exponent, and %g drops the trailing zeros and the dot.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(single));
    std::string result = text;
    if (result.find('e') != std::string::npos) {  // a tiny fraction past midnight
        std::snprintf(text, sizeof text, "%.7f", static_cast<double>(single));
        result = text;
        while (result.back() == '0')
            result.pop_back();
        if (result.back() == '.')
            result.pop_back();
    }
    if (std::size_t dot = result.find('.'); dot != std::string::npos)
        result.replace(dot, 1, UsableDecimalSign(decimalSign));
    return result;
}

std::string TimeTextNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    double seconds = now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
    char sign[8] = ".";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sign, sizeof sign);
    return TimeText(seconds, sign);
}

std::string BackupTimeNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[128] = {}, time[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof date);
    if (now.wHour == 0 && now.wMinute == 0 && now.wSecond == 0)
        return date;
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, sizeof time);
    return std::string(date) + " " + time;
}

std::string BackupBaseName(const std::string& folder, const std::string& marker, const std::string& timeText)
{
    return folder + "\\" + foundation::App().ProductName + marker + timeText;
}

std::string ArchivePathFor(const std::string& backupFile)
{
    std::size_t nameStart = backupFile.find_last_of("\\/");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = backupFile.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return backupFile + ".zip";
    return backupFile.substr(0, dot) + ".zip";
}

bool IsListedBackupName(const std::string& fileName)
{
    if (!Holds(fileName, ".bkp"))
        return false;
    // The product name and a marker, and no "_" but the marker's own.
    for (const char* marker : {kMarkerRegistry, kMarkerHardDisk, kMarkerKelmar}) {
        std::string named = foundation::App().ProductName + marker;
        std::size_t at = InStr(fileName, named);
        if (at == 0)
            continue;
        std::string rest = fileName;
        rest.erase(at - 1, named.size());
        if (rest.find('_') == std::string::npos)
            return true;
    }
    return false;
}

bool PathIsTaken(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace registryscan
