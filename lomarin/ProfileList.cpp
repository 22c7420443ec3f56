#include "ProfileList.h"

#include <windows.h>

#include <cstdio>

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

// The exact ANSI form of a wide text, or empty text when a character has
// none: read through the ANSI calls it would name another folder (its best
// fit), which the deletion would be handed.
std::string ExactAnsi(const wchar_t* wide)
{
    const bool utf8 = GetACP() == CP_UTF8;
    BOOL usedDefault = FALSE;
    char ansi[kBufferSize * 4] = {};
    int bytes = WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide, -1, ansi,
                                    sizeof ansi, nullptr, utf8 ? nullptr : &usedDefault);
    if (bytes == 0 || usedDefault)
        return {};
    wchar_t back[kBufferSize] = {};
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, back, kBufferSize) == 0 || lstrcmpW(back, wide) != 0)
        return {};
    return ansi;
}

// The profile folder, expanded: the value's text up to the first NUL,
// whatever its type. A value that is missing or too long, or a folder with
// no exact ANSI form, gives an empty path, so that no other profile's text
// shows and no folder is walked for it. A string is read by the wide call;
// the bytes of any other type are the text as they stand.
std::string ProfilePath(HKEY profile)
{
    wchar_t raw[kBufferSize + 1] = {};
    DWORD type = REG_NONE;
    DWORD size = kBufferSize * sizeof(wchar_t);
    if (RegQueryValueExW(profile, L"ProfileImagePath", nullptr, &type, reinterpret_cast<BYTE*>(raw), &size) !=
        ERROR_SUCCESS)
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
        char bytes[kBufferSize + 1] = {};
        size = kBufferSize;
        if (RegQueryValueExA(profile, "ProfileImagePath", nullptr, nullptr, reinterpret_cast<BYTE*>(bytes), &size) !=
                ERROR_SUCCESS ||
            MultiByteToWideChar(CP_ACP, 0, bytes, -1, raw, kBufferSize + 1) == 0)
            return {};
    }
    wchar_t expanded[kBufferSize] = {};
    DWORD length = ExpandEnvironmentStringsW(raw, expanded, kBufferSize);
    if (length == 0 || length > kBufferSize)
        return {};
    return ExactAnsi(expanded);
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

    // Every profile's folder is measured, also one that gets no row.
    row.path = ProfilePath(profile.get());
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
