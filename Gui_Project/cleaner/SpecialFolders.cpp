#include "cleaner/SpecialFolders.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>

#include "cleaner/VeskLibrary.h"
#include "foundation/ExactText.h"
#include "foundation/Handles.h"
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
// NUL, read wide and taken as a string whatever its type: its exact ANSI
// form, or nothing when it has none or is not there.
std::optional<std::string> ShellFolderValue(const wchar_t* name)
{
    foundation::RegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    foundation::RawValue value;
    if (foundation::ReadRawValue(key.get(), name, value) != ERROR_SUCCESS)
        return std::nullopt;
    return foundation::ExactValueText(REG_SZ, reinterpret_cast<const BYTE*>(value.data.data()),
                                      static_cast<DWORD>(value.data.size()));
}

// vesk reads the folders through the ANSI calls, which give a character the
// code page lacks by its best fit ("\Łcache" as "\Lcache", another folder),
// and takes a value whose name's best fit is "Cache" for it. A folder is kept
// only when it is the exact form of the value of its own name; otherwise it
// is not searched.
std::string ExactlyTheValue(const std::string& folder, const wchar_t* name)
{
    return ShellFolderValue(name).value_or("") == folder ? folder : std::string();
}

}  // namespace

void LoadTempPath()
{
    // Read wide: a path the code page cannot hold exactly would be taken by
    // its best fit, another folder; it is not searched.
    wchar_t path[MAX_PATH] = {};
    char exact[MAX_PATH] = {};
    DWORD length = ::GetTempPathW(MAX_PATH, path);
    TempFolderPath = length > 0 && length < MAX_PATH && foundation::ExactAnsi(path, exact, MAX_PATH)
                         ? std::string(exact)
                         : std::string();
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
