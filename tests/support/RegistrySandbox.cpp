#include "support/RegistrySandbox.h"

#include <atomic>
#include <stdexcept>

#include "foundation/Handles.h"

// The native call that deletes a key by its handle, declared as ntdll
// exports it: RegDeleteKey would open the key by its path again, following
// a link to the key it leads to.
extern "C" __declspec(dllimport) LONG NTAPI NtDeleteKey(HANDLE key);

namespace support {
namespace {

using foundation::RegKey;

std::string Join(const std::string& a, const std::string& b)
{
    if (b.empty())
        return a;
    return a + "\\" + b;
}

HKEY Create(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + path);
    return key;
}

// The rights that deleting a key and the keys below it takes: its link
// value read, its subkeys listed, itself deleted.
constexpr REGSAM kDeleteRights = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | DELETE;

// Opens the key `name` of `parent` as itself for deleting. A key whose rights
// a test narrowed (read-only, or none) gets every right back first, through
// the right to change its access list that its owner, this user, keeps.
bool OpenForDeleting(HKEY parent, const std::wstring& name, RegKey& key)
{
    if (RegOpenKeyExW(parent, name.c_str(), REG_OPTION_OPEN_LINK, kDeleteRights, key.put()) == ERROR_SUCCESS)
        return true;
    RegKey guarded;
    if (RegOpenKeyExW(parent, name.c_str(), REG_OPTION_OPEN_LINK, WRITE_DAC, guarded.put()) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR open;
    InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);  // no access list: every right for everyone
    if (RegSetKeySecurity(guarded.get(), DACL_SECURITY_INFORMATION, &open) != ERROR_SUCCESS)
        return false;
    return RegOpenKeyExW(parent, name.c_str(), REG_OPTION_OPEN_LINK, kDeleteRights, key.put()) == ERROR_SUCCESS;
}

// Deletes the key `name` of `parent` and all below it, each key opened as
// itself: a link is deleted, never what it leads to.
void DeleteBelow(HKEY parent, const std::wstring& name)
{
    RegKey key;
    if (!OpenForDeleting(parent, name, key))
        return;
    DWORD type = REG_NONE;
    bool link = RegQueryValueExW(key.get(), L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
                    ERROR_SUCCESS &&
                type == REG_LINK;
    std::wstring before;
    while (!link) {
        wchar_t subkey[256];
        DWORD length = 256;
        if (RegEnumKeyExW(key.get(), 0, subkey, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            before == subkey)
            break;  // none left, or one that could not be deleted
        before = subkey;
        DeleteBelow(key.get(), subkey);
    }
    NtDeleteKey(key.get());
}

// A name under "Software\BrindollTests" that no other sandbox of the run
// has: Wine hands a finished process's id to a new one, so the id is joined
// by the moment this process started (no two processes with one id start at
// the same moment) and a count of this process's sandboxes.
std::string GeneratedPath()
{
    static std::atomic<int> counter{0};
    FILETIME created = {}, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const unsigned long long started = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                                       created.dwLowDateTime;
    return "Software\\BrindollTests\\" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(started) +
           "_" + std::to_string(counter++);
}

}  // namespace

RegistrySandbox::RegistrySandbox(HKEY root, std::string path)
    : root_(root), path_(path.empty() ? GeneratedPath() : std::move(path))
{
    if (KeyExists(root_, path_))
        throw std::runtime_error("sandbox key exists already: " + path_);
    RegCloseKey(Create(root_, path_));
}

RegistrySandbox::~RegistrySandbox()
{
    DeleteTree(root_, path_);
}

void RegistrySandbox::SetString(const std::string& subkey, const std::string& name, const std::string& value,
                                DWORD type) const
{
    HKEY key = Create(root_, Join(path_, subkey));
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void RegistrySandbox::SetDword(const std::string& subkey, const std::string& name, DWORD value) const
{
    HKEY key = Create(root_, Join(path_, subkey));
    RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void RegistrySandbox::SetWide(const std::wstring& subkey, const std::wstring& name, const std::wstring& value) const
{
    std::wstring path(path_.begin(), path_.end());
    if (!subkey.empty())
        path += L"\\" + subkey;
    HKEY key = nullptr;
    if (RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create a key below " + path_);
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void RegistrySandbox::MakeKey(const std::string& subkey) const
{
    RegCloseKey(Create(root_, Join(path_, subkey)));
}

bool ReadString(HKEY root, const std::string& path, const std::string& name, std::string& value)
{
    char buffer[4096];
    DWORD size = sizeof buffer;
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value.assign(buffer, size ? size - 1 : 0);
    return true;
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteTree(HKEY root, const std::string& path)
{
    std::wstring wide(path.begin(), path.end());
    std::size_t last = wide.rfind(L'\\');
    if (last == std::wstring::npos) {
        DeleteBelow(root, wide);
        return;
    }
    RegKey parent;
    if (RegOpenKeyExW(root, wide.substr(0, last).c_str(), 0, KEY_QUERY_VALUE, parent.put()) == ERROR_SUCCESS)
        DeleteBelow(parent.get(), wide.substr(last + 1));
}


}  // namespace support
