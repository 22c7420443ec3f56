// The product key is shared by the whole prefix: these tests take the
// settings lock, start and end with no product key, and collect the error
// log in a folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"

struct SettingsFixture : ::testing::Test {
    support::TempFolder folder;
    foundation::ScopedProgramFolder program{folder.Path()};
    std::string product = foundation::ProductKeyPath();

    SettingsFixture() { Clear(); }
    ~SettingsFixture() override { Clear(); }

    void Clear()
    {
        for (const auto& section : locked_)
            SetAccess(section, "D:P(A;;KA;;;WD)");
        support::DeleteTree(HKEY_CURRENT_USER, product);
    }

    std::string Section(const std::string& name) const { return product + "\\" + name; }

    void Store(const std::string& section, const std::string& key, const std::string& text) const
    {
        HKEY k = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Section(section).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(k, key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(k);
    }

    // A section that cannot be deleted: it holds a subkey, and the user may
    // neither read nor change it (only give the rights back).
    void LockSection(const std::string& section)
    {
        Store(section + "\\child", "kept", "x");
        locked_.push_back(section);
        SetAccess(section, "D:P(A;;WD;;;WD)");
    }

    // Whether the product key lists the section (also one the user may not open).
    bool Listed(const std::string& section) const
    {
        HKEY k = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, product.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
            return false;
        bool found = false;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(k, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            found = found || section == name;
        }
        RegCloseKey(k);
        return found;
    }

    std::vector<std::string> Log() const { return support::ReadLines(folder / "ErrorLogFile.txt"); }

private:
    void SetAccess(const std::string& section, const char* sddl) const
    {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr);
        HKEY k = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Section(section).c_str(), 0, WRITE_DAC, &k) == ERROR_SUCCESS) {
            RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, descriptor);
            RegCloseKey(k);
        }
        LocalFree(descriptor);
    }

    std::vector<std::string> locked_;
};
