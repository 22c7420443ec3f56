// One registry value a test writes in a key it does not own (the machine's
// Run key, say), put back as it was when the object goes, however the test
// ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace support {

class ScopedRegistryValue {
public:
    // Remembers the value as it is now (or that there is none).
    ScopedRegistryValue(HKEY root, std::string path, std::string name);
    // Restores the remembered value, or deletes the value when there was none.
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

    // Writes a string value, creating the key when it is missing; false when
    // the write fails.
    bool Set(const std::string& text, DWORD type = REG_SZ) const;
    // The same through the wide call: the text may hold characters the ANSI
    // code page lacks.
    bool SetWide(const std::wstring& text, DWORD type = REG_SZ) const;
    // The same with exactly these bytes as the value's data.
    bool SetBytes(DWORD type, const std::string& bytes) const;
    // Deletes the value; reports nothing.
    void Delete() const;

private:
    HKEY root_;
    std::string path_;
    std::string name_;
    bool existed_ = false;
    DWORD type_ = REG_NONE;
    std::vector<BYTE> data_;
};

}  // namespace support
