// A value written into a real scanned key for one test, and taken out after
// with the keys the test had to make.
#pragma once

#include <windows.h>

#include <string>

#include "support/RegistrySandbox.h"

class SeededValue {
public:
    SeededValue(HKEY root, std::string key, std::string name, const std::string& data)
        : root_(root), key_(std::move(key)), name_(std::move(name))
    {
        std::string made;
        for (std::size_t at = 0; at != std::string::npos;) {
            at = key_.find('\\', at + 1);
            std::string part = key_.substr(0, at);
            if (!support::KeyExists(root_, part) && made.empty())
                made = part;
        }
        made_ = made;
        HKEY opened = nullptr;
        RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
        RegSetValueExA(opened, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1));
        RegCloseKey(opened);
    }
    ~SeededValue()
    {
        if (!made_.empty()) {
            support::DeleteTree(root_, made_);
            return;
        }
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, name_.c_str());
            RegCloseKey(key);
        }
    }
    SeededValue(const SeededValue&) = delete;
    SeededValue& operator=(const SeededValue&) = delete;

private:
    HKEY root_;
    std::string key_;
    std::string name_;
    std::string made_;
};
