/*
 * Makes a registry link by reading the target's native path through an open handle, then creating
 * a link key and storing that path in it. The target is read first, so a missing one throws before
 * a link key is created. A swap deletes the old tree beforehand, since the link needs a free name.
 */
#include "support/RegistryLinks.h"

#include <stdexcept>
#include <vector>

#include "foundation/Handles.h"
#include "support/RegistrySandbox.h"

// The native call that gives a key's native path, declared as ntdll
// exports it.
extern "C" {
__declspec(dllimport) LONG NTAPI NtQueryKey(HANDLE key, int infoClass, void* info, ULONG size, ULONG* needed);
}

namespace support {
namespace {

using foundation::RegKey;

constexpr int kKeyNameInformation = 3;

// The key's native path, as a link's value names it.
std::wstring NativePath(HKEY root, const std::string& path)
{
    RegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        throw std::runtime_error("no key " + path + " to link to");
    // ULONG elements align the length field at the start, and the name begins at info[1]: a length
    // of 20 bytes gives 10 characters.
    std::vector<ULONG> info(4096);
    ULONG needed = 0;
    if (NtQueryKey(key.get(), kKeyNameInformation, info.data(), static_cast<ULONG>(info.size() * sizeof(ULONG)),
                   &needed) != 0)
        throw std::runtime_error("the native path of " + path + " cannot be read");
    // KEY_NAME_INFORMATION: the name's length in bytes, then the name.
    return std::wstring(reinterpret_cast<const wchar_t*>(&info[1]), info[0] / sizeof(wchar_t));
}

}  // namespace

void MakeRegistryLink(HKEY root, const std::string& path, HKEY targetRoot, const std::string& targetPath)
{
    std::wstring target = NativePath(targetRoot, targetPath);
    RegKey link;
    // RegCreateKeyExA also succeeds by opening a key that is already there, so its report in made
    // has to say that the key is new.
    DWORD made = 0;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS, nullptr, link.put(),
                        &made) != ERROR_SUCCESS ||
        made != REG_CREATED_NEW_KEY)
        throw std::runtime_error("cannot make the link " + path);
    // The size leaves out the terminating null, as the link's value is the bare path.
    if (RegSetValueExW(link.get(), L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target.data()),
                       static_cast<DWORD>(target.size() * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw std::runtime_error("cannot point the link " + path);
}

void SwapKeyForLink(HKEY root, const std::string& path, HKEY targetRoot, const std::string& targetPath)
{
    DeleteTree(root, path);
    MakeRegistryLink(root, path, targetRoot, targetPath);
}

}  // namespace support
