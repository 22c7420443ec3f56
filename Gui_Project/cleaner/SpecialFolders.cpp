#include "cleaner/SpecialFolders.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>

#include "cleaner/VeskLibrary.h"
#include "foundation/ExactText.h"
#include "foundation/Handles.h"
#include "foundation/LongPath.h"
#include "foundation/Registry.h"

namespace cleaner {

std::string TempFolderPath;
std::string CacheFolderPath;
std::string CookiesFolderPath;
std::string RecentFolderPath;

namespace {

constexpr std::size_t kQueryBuffer = 260;
constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string TextOf(const std::array<char, kQueryBuffer>& buffer)
{
    return std::string(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0'));
}

// The current user's Shell Folders value `name` as text, up to its first
// NUL, read wide and taken as a string whatever its type; empty when there
// is none.
std::wstring ShellFolderValue(const wchar_t* name)
{
    foundation::RegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return {};
    foundation::RawValue value;
    if (foundation::ReadRawValue(key.get(), name, value) != ERROR_SUCCESS)
        return {};
    return foundation::WideValueText(value);
}

// The text the ANSI calls give for `wide`: each character the code page
// lacks by its best fit.
std::string BestFit(const std::wstring& wide)
{
    std::string text(static_cast<std::size_t>(foundation::AnsiLength(wide)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                          static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

// vesk reads the folders through the ANSI calls, which give a character the
// code page lacks by its best fit ("\Łcache" as "\Lcache", another folder),
// and takes a value whose name's best fit is "Cache" for it. A folder is kept
// only when it is the exact form of the value of its own name, or, for a
// value the code page cannot hold, when it is that value's best fit: the
// folder is then the value held by its short form (foundation/LongPath.h).
// Otherwise it is not searched.
std::string ExactlyTheValue(const std::string& folder, const wchar_t* name)
{
    const std::wstring value = ShellFolderValue(name);
    if (std::optional<std::string> exact = foundation::ExactAnsi(value))
        return *exact == folder ? folder : std::string();
    return BestFit(value) == folder ? foundation::HeldPath(value) : std::string();
}

}  // namespace

void LoadTempPath()
{
    // Read wide: a path the code page cannot hold exactly would be taken by
    // its best fit, another folder; it is held by its short form, or not
    // searched.
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetTempPathW(MAX_PATH, path);
    std::string held = length > 0 && length < MAX_PATH ? foundation::HeldPath(std::wstring(path, length)) : "";
    TempFolderPath = held.size() < MAX_PATH ? held : std::string();
}

void LoadShellFolders(const VeskLibrary& vesk)
{
    std::array<char, kQueryBuffer> cache{}, cookies{}, recent{};
    CacheFolderPath.clear();
    CookiesFolderPath.clear();
    RecentFolderPath.clear();
    vesk.query(cache.data(), cookies.data(), recent.data());
    CacheFolderPath = ExactlyTheValue(TextOf(cache), L"Cache");
    CookiesFolderPath = ExactlyTheValue(TextOf(cookies), L"Cookies");
    RecentFolderPath = ExactlyTheValue(TextOf(recent), L"Recent");
}

}  // namespace cleaner
