/*
 * Remembers what a repair took out and answers whether a value found gone was its own doing. Note
 * files each removal under its value name; Holds compares the key paths first and asks the
 * registry for key names only when no text matches. Names looked up for removed keys are kept, so
 * one object serves a whole run.
 */
#include "registryscan/RemovedValues.h"

#include <winternl.h>

#include "foundation/ExactText.h"
#include "foundation/Handles.h"
#include "registryscan/CheckText.h"

namespace registryscan {
namespace {

// NtQueryKey's class of the key's full name, and the function itself (ntdll
// is in every process; no import library declares it).
constexpr int kKeyNameInformation = 3;
using NtQueryKeyFunction = NTSTATUS(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);

std::string Upper(std::string text)
{
    CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

void RemovedValues::Note(HKEY root, const std::string& path, const std::string& name)
{
    // Upper case because registry value names ignore case: "Path" and "PATH" share one entry.
    removed_[Upper(name)].emplace_back(root, path);
}

bool RemovedValues::Holds(HKEY key, HKEY root, const std::string& path, const std::string& name)
{
    auto keys = removed_.find(Upper(name));
    if (keys == removed_.end())
        return false;
    for (const auto& [removedRoot, removedPath] : keys->second)
        if (removedRoot == root && SameNoCase(removedPath, path))
            return true;
    const std::wstring here = key ? KeyName(key) : std::wstring();
    // Without this, an unreadable name would equal the empty one KeyNameOf keeps for a key it
    // could not open.
    if (here.empty())
        return false;
    for (const auto& [removedRoot, removedPath] : keys->second)
        if (KeyNameOf(removedRoot, removedPath) == here)
            return true;
    return false;
}

std::wstring RemovedValues::KeyName(HKEY key)
{
    const auto query = reinterpret_cast<NtQueryKeyFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryKey")));
    if (!query)
        return {};
    // KEY_NAME_INFORMATION: the name's length in bytes, then the name.
    std::vector<ULONG> buffer(256);
    // The second try is for a name that does not fit the 1024 bytes of the first buffer.
    for (int tries = 0; tries < 2; ++tries) {
        ULONG size = 0;
        NTSTATUS status =
            query(key, kKeyNameInformation, buffer.data(), static_cast<ULONG>(buffer.size() * sizeof(ULONG)), &size);
        if (status == 0) {
            std::wstring name(reinterpret_cast<const wchar_t*>(buffer.data() + 1), buffer[0] / sizeof(wchar_t));
            CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
            return name;
        }
        if (size <= buffer.size() * sizeof(ULONG))
            break;
        // Rounds up to whole ULONGs: 1500 bytes give 376 of them, which is 1504 bytes.
        buffer.resize(size / sizeof(ULONG) + 1);
    }
    return {};
}

const std::wstring& RemovedValues::KeyNameOf(HKEY root, const std::string& path)
{
    auto known = keyNames_.find({root, path});
    if (known != keyNames_.end())
        return known->second;
    foundation::RegKey key;
    std::wstring name;
    if (RegOpenKeyExW(root, foundation::WideText(path).c_str(), 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS)
        name = KeyName(key.get());
    // A failed open is kept too, as an empty name, and is not tried again.
    return keyNames_.emplace(std::pair{root, path}, std::move(name)).first->second;
}

}  // namespace registryscan
