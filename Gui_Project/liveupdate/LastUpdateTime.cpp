/*
 * Formats a local time as text in the user's locale and reads such text back for display. The
 * window stores NowAsGeneralDate's text once a package is saved; LastUpdateDisplay later turns it
 * into a DATE, then a SYSTEMTIME, and formats that with fixed pictures. Both directions use
 * DatePart and TimePart, which give empty text when the system's formatting fails.
 */
#include "liveupdate/LastUpdateTime.h"

#include <oleauto.h>

#include <vector>

#include "foundation/Error.h"

namespace liveupdate {
namespace {

std::string DatePart(const SYSTEMTIME& time, DWORD flags, const char* picture)
{
    char text[128] = {};
    int n = GetDateFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, text, sizeof text);
    return n > 0 ? std::string(text) : std::string();
}

std::string TimePart(const SYSTEMTIME& time, const char* picture)
{
    char text[128] = {};
    int n = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, picture, text, sizeof text);
    return n > 0 ? std::string(text) : std::string();
}

[[noreturn]] void TypeMismatch()
{
    foundation::Raise(13, "Type mismatch");
}

}  // namespace

std::string GeneralDateText(const SYSTEMTIME& time)
{
    return DatePart(time, DATE_SHORTDATE, nullptr) + " " + TimePart(time, nullptr);
}

std::string NowAsGeneralDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return GeneralDateText(now);
}

std::string LastUpdateDisplay(const std::string& stored)
{
    // The runtime's own reading of a date text, as the system's conversion
    // from text to date does it.
    int length = MultiByteToWideChar(CP_ACP, 0, stored.c_str(), -1, nullptr, 0);
    // The length includes the terminating null. If it is 0, the single zeroed element still makes
    // a valid empty string.
    std::vector<OLECHAR> wide(static_cast<size_t>(length > 0 ? length : 1));
    MultiByteToWideChar(CP_ACP, 0, stored.c_str(), -1, wide.data(), length);
    DATE date = 0;
    SYSTEMTIME time{};
    if (stored.find_first_not_of(' ') == std::string::npos ||
        FAILED(VarDateFromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &date)) || !VariantTimeToSystemTime(date, &time))
        TypeMismatch();
    // In a time picture hh is the 12-hour clock, so 00:05:09 shows as 12:05:09 with the AM marker.
    return DatePart(time, 0, "MMM dd, yyyy") + " at " + TimePart(time, "hh:mm:ss tt");
}

}  // namespace liveupdate
