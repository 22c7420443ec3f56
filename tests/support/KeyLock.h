// A registry key made read-only for everyone while the object lives, as the
// machine's keys are for a standard user. The rights are given back through
// a handle opened before they were taken.
#pragma once

#include <windows.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace support {

class KeyLock {
public:
    KeyLock(HKEY root, const std::string& path)
    {
        RegOpenKeyExA(root, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key_);
        DWORD size = 0;
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size);
        PSECURITY_DESCRIPTOR readOnly = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr);
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, readOnly);
        LocalFree(readOnly);
    }
    ~KeyLock()
    {
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
        RegCloseKey(key_);
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

private:
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;
};

}  // namespace support
