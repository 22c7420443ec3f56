// Registry keys made by a test in the prefix's real hives and removed after.
#pragma once

#include <windows.h>

#include <string>

namespace support {

// Makes `root`\`path` (which must not exist yet) and deletes it with all its
// subkeys when the object goes, also those whose rights the test narrowed. A
// path left empty gets a key under "Software\BrindollTests" of a name that no
// other process of the run uses.
class RegistrySandbox {
public:
    explicit RegistrySandbox(HKEY root = HKEY_CURRENT_USER, std::string path = {});
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    HKEY Root() const { return root_; }
    const std::string& Path() const { return path_; }
    // Path() + "\\" + relative
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

    // Writes under Path(); `subkey` may be empty or a relative path.
    void SetString(const std::string& subkey, const std::string& name, const std::string& value,
                   DWORD type = REG_SZ) const;
    void SetDword(const std::string& subkey, const std::string& name, DWORD value) const;
    // A string value written by the wide calls, for names and texts that the
    // ANSI code page cannot hold; `subkey` may be empty or a relative path.
    void SetWide(const std::wstring& subkey, const std::wstring& name, const std::wstring& value) const;
    void MakeKey(const std::string& subkey) const;

private:
    HKEY root_;
    std::string path_;
};

// Reads a string value; false when it is missing.
bool ReadString(HKEY root, const std::string& path, const std::string& name, std::string& value);
bool KeyExists(HKEY root, const std::string& path);
// Deletes `root`\`path` and every key below it, each opened as itself: a
// registry link on the way is deleted, never the key it leads to (which
// RegDeleteTree would follow and empty). A key that a test made read-only or
// closed to everyone gets its rights back first, so it goes too.
void DeleteTree(HKEY root, const std::string& path);

}  // namespace support
