/*
 * Answers each BIOS question from one of two sources, picked once when the object is built:
 * registry values through SystemValue, or ROM texts through GetStringFromAddress on the BiosArea
 * it was given. The default constructor passes this machine's platform and area to the other
 * constructor, which takes both from its caller. The object holds only the choice and a reference
 * to the area, so the area must outlive it.
 */
#include "tools/BiosData.h"

#include <oleauto.h>

#include <optional>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "tools/ReadRegistryValue.h"

namespace tools {
namespace {

constexpr char kUnavailableOnNT[] = "Unvailable on NT";

// Where the ROM texts lie.
constexpr std::uint32_t kVideoBiosVersion = 0xC0048;
constexpr std::uint32_t kVideoBiosDate = 0xC00A8;
constexpr std::uint32_t kSystemBiosVersion = 0xFE061;
constexpr std::uint32_t kSystemBiosCopyRight = 0xFE091;
constexpr std::uint32_t kSystemBiosExtraInfo = 0xFEC71;
constexpr std::uint32_t kSystemBiosDate = 0xFFFF5;

class UnreadableArea final : public BiosArea {
public:
    std::string TextAt(std::uint32_t) const override
    {
        // Raising keeps a refused read apart from a ROM text that is merely empty.
        foundation::Raise(5, "The BIOS area cannot be read by this program");
    }
};

std::string SystemValue(const char* name)
{
    return RegistryText(ReadRegistryValue(HKEY_LOCAL_MACHINE, kSystemDescriptionKey, name, std::string()));
}

// `text` read as a date by the user's rules, in the user's short date form;
// nothing when it is no date.
std::optional<std::string> AsShortDate(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    // The length is passed, so no terminator is counted. One wide character per byte is always
    // room enough; the next line cuts the text to what was really converted, and to nothing when
    // the call fails or `text` is empty.
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                       static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    DATE date = 0;
    SYSTEMTIME time{};
    // The text goes through the OLE date number to reach a SYSTEMTIME, the form GetDateFormatA
    // takes. Either step may refuse it.
    if (FAILED(::VarDateFromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &date)) ||
        !::VariantTimeToSystemTime(date, &time))
        return std::nullopt;
    char shortDate[80] = {};
    if (!::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, shortDate, sizeof shortDate))
        return std::nullopt;
    return std::string(shortDate);
}

}  // namespace

const BiosArea& MachineBiosArea()
{
    // Built on the first call and kept until the program ends, so the reference a clsBiosData
    // stores stays valid.
    static const UnreadableArea area;
    return area;
}

DWORD PlatformId()
{
    OSVERSIONINFOA version{};
    // GetVersionExA checks this size and fails without it; the result would then be 0.
    version.dwOSVersionInfoSize = sizeof version;
    return ::GetVersionExA(&version) ? version.dwPlatformId : 0;
}

std::string TrimAtNull(const std::string& text)
{
    // Without a NUL, find gives npos and substr takes the whole text.
    return text.substr(0, text.find('\0'));
}

std::string GetStringFromAddress(const BiosArea& area, std::uint32_t address)
{
    return TrimAtNull(area.TextAt(address));
}

clsBiosData::clsBiosData() : clsBiosData(PlatformId(), MachineBiosArea()) {}

// Any platform but the 95/98/Me family selects the registry, the 0 of a failed version query
// included.
clsBiosData::clsBiosData(DWORD platformId, const BiosArea& area)
    : readsRom_(platformId == VER_PLATFORM_WIN32_WINDOWS), area_(area)
{
}

std::string clsBiosData::VideoBiosDate() const
{
    if (!readsRom_)
        return SystemValue("VideoBiosDate");
    std::string text = GetStringFromAddress(area_, kVideoBiosDate);
    // The date is the eight characters after the first eight: "ABCDEFGH01/02/99" gives "01/02/99".
    // A text of eight characters or fewer has nothing there and gives "".
    return text.size() < 9 ? "" : text.substr(8, 8);
}

std::string clsBiosData::VideoBiosVersion() const
{
    if (!readsRom_)
        return SystemValue("VideoBiosVersion");
    std::string text = GetStringFromAddress(area_, kVideoBiosVersion);
    // Only the first line of the ROM text is wanted. A text without CR LF raises error 5 before
    // the registry is read.
    size_t end = text.find("\r\n");
    if (end == std::string::npos)
        foundation::Raise(5, "Invalid procedure call or argument");
    std::string chipType =
        RegistryText(ReadRegistryValue(HKEY_LOCAL_MACHINE, kDisplayInfoKey, "ChipType", std::string()));
    return text.substr(0, end) + "\r\nChipType: " + chipType;
}

std::string clsBiosData::SystemBiosDate() const
{
    return readsRom_ ? GetStringFromAddress(area_, kSystemBiosDate) : SystemValue("SystemBiosDate");
}

std::string clsBiosData::SystemBiosCopyRight() const
{
    return readsRom_ ? GetStringFromAddress(area_, kSystemBiosCopyRight) : kUnavailableOnNT;
}

std::string clsBiosData::SystemBiosVersion() const
{
    if (readsRom_)
        return GetStringFromAddress(area_, kSystemBiosVersion);
    // Set first and replaced only once a complete text is at hand, so an error swallowed below
    // leaves it standing. Only the registry branch is shielded this way; an error from the ROM
    // branch above reaches the caller.
    std::string shown = "Unavailable";
    foundation::IgnoringErrors([&] {
        std::string text = SystemValue("SystemBiosVersion");
        if (!text.empty())
            shown = AsShortDate(text).value_or(text);
    });
    return shown;
}

std::string clsBiosData::SystemBiosExtraInfo() const
{
    return readsRom_ ? GetStringFromAddress(area_, kSystemBiosExtraInfo) : kUnavailableOnNT;
}

}  // namespace tools
