#include "ProfileList.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "FolderSize.h"
#include "foundation/Handles.h"
#include "SidText.h"

namespace lomarin {
namespace {

constexpr DWORD kBufferSize = 1024;
// An identifier with five sub-authorities: S-1-5-21-a-b-c-rid.
constexpr DWORD kAccountSidBytes = 28;

foundation::RegKey OpenForReading(HKEY parent, const char* path)
{
    foundation::RegKey key;
    if (RegOpenKeyExA(parent, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        key.reset();
    return key;
}

// The ANSI form of `wide`, or nothing when a character has no exact one:
// the code page's best fit would name another folder ("C:\Users\Łukasz"
// as "C:\Users\Lukasz"), which the deletion would be handed.
std::optional<std::string> ExactAnsi(const wchar_t* wide)
{
    BOOL usedDefault = FALSE;
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(CP_ACP, flags, wide, -1, nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide, -1, ansi.data(), size, nullptr, utf8 ? nullptr : &usedDefault);
    ansi.pop_back();
    return ansi;
}

// `path` as lomarin can hold it in ANSI: exactly, or by its short (8.3)
// form, which names the very same folder, when the code page cannot hold
// the long one; nothing when neither converts exactly.
std::optional<std::string> HeldPath(const wchar_t* path)
{
    if (std::optional<std::string> exact = ExactAnsi(path))
        return exact;
    wchar_t shortPath[kBufferSize] = {};
    DWORD length = GetShortPathNameW(path, shortPath, kBufferSize);
    if (length == 0 || length >= kBufferSize)
        return std::nullopt;
    return ExactAnsi(shortPath);
}

// The value's text up to its first NUL, wide: a string value read wide,
// any other the bytes it holds taken as ANSI text. Nothing when the value is
// missing or too long.
std::optional<std::wstring> RawProfilePath(HKEY profile)
{
    DWORD type = REG_NONE;
    if (RegQueryValueExW(profile, L"ProfileImagePath", nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
        wchar_t raw[kBufferSize + 1] = {};
        DWORD size = kBufferSize * sizeof(wchar_t);
        if (RegQueryValueExW(profile, L"ProfileImagePath", nullptr, nullptr, reinterpret_cast<BYTE*>(raw), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(raw);
    }
    char raw[kBufferSize + 1] = {};
    DWORD size = kBufferSize;
    if (RegQueryValueExA(profile, "ProfileImagePath", nullptr, nullptr, reinterpret_cast<BYTE*>(raw), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    wchar_t wide[kBufferSize + 1] = {};
    MultiByteToWideChar(CP_ACP, 0, raw, -1, wide, kBufferSize);
    return std::wstring(wide);
}

// The profile folder, expanded, whatever the value's type. A value that is
// missing or too long gives an empty path, so that no other profile's text
// shows and no folder is walked for it; a path the code page cannot hold
// exactly is given by its short form, and without one gives nothing, and
// the profile no row.
std::optional<std::string> ProfilePath(HKEY profile)
{
    std::optional<std::wstring> raw = RawProfilePath(profile);
    if (!raw)
        return std::string();
    wchar_t expanded[kBufferSize] = {};
    DWORD length = ExpandEnvironmentStringsW(raw->c_str(), expanded, kBufferSize);
    if (length == 0 || length > kBufferSize)
        return std::string();
    std::optional<std::string> path = HeldPath(expanded);
    if (path && path->size() >= kBufferSize)
        return std::string();
    return path;
}

// The domain of the identifier's account on this machine.
std::string AccountDomain(PSID sid)
{
    char account[kBufferSize];
    char domain[kBufferSize];
    DWORD accountSize = kBufferSize;
    DWORD domainSize = kBufferSize;
    SID_NAME_USE use;
    if (!LookupAccountSidA(nullptr, sid, account, &accountSize, domain, &domainSize, &use))
        return kUnknownProfile;
    return domain;
}

bool ReadRow(HKEY list, const char* subkey, ProfileRow& row)
{
    foundation::RegKey profile = OpenForReading(list, subkey);
    if (!profile)
        return false;

    std::optional<std::string> path = ProfilePath(profile.get());
    if (!path)
        return false;
    // Every profile's folder is measured, also one that gets no row.
    row.path = *path;
    unsigned long long total = 0;
    CalcFolderSize(row.path, total);
    row.size = FormatSize(total);

    DWORD sidSize = 0;
    if (RegQueryValueExA(profile.get(), "Sid", nullptr, nullptr, nullptr, &sidSize) != ERROR_SUCCESS ||
        sidSize != kAccountSidBytes)
        return false;
    BYTE sid[kAccountSidBytes];
    if (RegQueryValueExA(profile.get(), "Sid", nullptr, nullptr, sid, &sidSize) != ERROR_SUCCESS)
        return false;

    // The count byte inside the value decides how far the identifier
    // reaches: one that claims more than the 28 bytes read is not used.
    if (IsValidSid(sid) && GetLengthSid(sid) <= sidSize) {
        row.id = SidText(sid);
        row.domain = AccountDomain(sid);
    } else {
        row.domain = kUnknownProfile;
    }
    return true;
}

}  // namespace

std::vector<ProfileRow> ReadProfiles()
{
    std::vector<ProfileRow> rows;
    foundation::RegKey microsoft = OpenForReading(HKEY_LOCAL_MACHINE, "Software\\Microsoft");
    if (!microsoft)
        return rows;
    foundation::RegKey currentVersion = OpenForReading(microsoft.get(), "Windows NT\\CurrentVersion");
    if (!currentVersion)
        return rows;
    foundation::RegKey list = OpenForReading(currentVersion.get(), "ProfileList");
    if (!list)
        return rows;

    char name[kBufferSize];
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = kBufferSize;
        if (RegEnumKeyExA(list.get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ProfileRow row;
        if (ReadRow(list.get(), name, row))
            rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatSize(unsigned long long bytes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / 1048576.0);
    return text;
}

}  // namespace lomarin
