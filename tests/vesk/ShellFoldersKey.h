// The current user's "Shell Folders" key of the Explorer, emptied for a test
// and put back as it was when the test ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vesktest {

inline constexpr char kShellFoldersPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct RegistryValue {
    std::string name;
    DWORD type;
    std::string data;  // the bytes stored, exactly
};

// A REG_SZ value holding `text` and its terminating NUL.
RegistryValue TextValue(std::string name, const std::string& text);

class ShellFoldersKey {
public:
    // Saves the key's values and leaves the key present and empty.
    ShellFoldersKey();
    // Puts the saved values back (and removes the key if it was not there).
    ~ShellFoldersKey();
    ShellFoldersKey(const ShellFoldersKey&) = delete;
    ShellFoldersKey& operator=(const ShellFoldersKey&) = delete;

    // Writes the values in the given order.
    void Write(const std::vector<RegistryValue>& values) const;
    // Deletes the key itself.
    void Remove() const;

private:
    bool existed_ = false;
    std::vector<RegistryValue> saved_;
};

}  // namespace vesktest
