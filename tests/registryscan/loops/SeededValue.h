// A value written into a real scanned key for one test, and taken out after
// with the keys the test had to make.
#pragma once

#include <windows.h>

#include <string>

#include "support/ScopedRegistryKey.h"
#include "support/ScopedRegistryValue.h"

class SeededValue {
public:
    SeededValue(HKEY root, const std::string& key, const std::string& name, const std::string& data)
        : key_(root, key), value_(root, key, name)
    {
        value_.Set(data);
    }

private:
    support::ScopedRegistryKey key_;
    support::ScopedRegistryValue value_;
};
