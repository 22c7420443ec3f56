// The machine's Run key made read-only for everyone while the object lives,
// as it is for a standard user. The rights are given back through a handle
// opened before they were taken.
#pragma once

#include <windows.h>
#include <sddl.h>

#include <vector>

#include "shell/StartupEntry.h"

class RunKeyLock {
public:
    RunKeyLock()
    {
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, shell::kRunKeyPath, 0, READ_CONTROL | WRITE_DAC, &key_);
        DWORD size = 0;
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data(), &size);
        PSECURITY_DESCRIPTOR readOnly = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr);
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, readOnly);
        LocalFree(readOnly);
    }
    ~RunKeyLock()
    {
        RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, saved_.data());
        RegCloseKey(key_);
    }
    RunKeyLock(const RunKeyLock&) = delete;
    RunKeyLock& operator=(const RunKeyLock&) = delete;

private:
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;
};
