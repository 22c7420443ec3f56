// The values a repair has removed so far (deleted, or for a default value
// blanked), so that a later row naming one of them counts as repaired.
//
// The scan lists one value twice where two of its walks show the same key:
// HKEY_CLASSES_ROOT\CLSID and HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID are
// one key for a machine-wide class. The first row removes the value, and the
// second then finds it as the first left it. Two key paths are taken for
// one key only by the key's own name in the registry (NtQueryKey), asked
// only where a row finds its value so.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace registryscan {

class RemovedValues {
public:
    // The value `name` (empty: the default value) of `root`\`path` was
    // removed.
    void Note(HKEY root, const std::string& path, const std::string& name);
    // Whether the value `name` of the key open as `key` (at `root`\`path`)
    // is one this run removed, under these texts or under others that name
    // the same key.
    bool Holds(HKEY key, HKEY root, const std::string& path, const std::string& name);

private:
    // The key's name in the registry, upper case; empty when it cannot be
    // told.
    static std::wstring KeyName(HKEY key);
    const std::wstring& KeyNameOf(HKEY root, const std::string& path);

    // Value name (upper case) -> the keys it was removed from.
    std::map<std::string, std::vector<std::pair<HKEY, std::string>>> removed_;
    std::map<std::pair<HKEY, std::string>, std::wstring> keyNames_;
};

}  // namespace registryscan
