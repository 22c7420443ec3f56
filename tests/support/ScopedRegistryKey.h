// A key a test makes below keys it does not own (a scanned key that the
// prefix may lack, say), taken out again when the object goes, however the
// test ends: the keys on its path that were missing are removed with all
// below them; a key that was there already is left as it is.
#pragma once

#include <windows.h>

#include <string>

namespace support {

class ScopedRegistryKey {
public:
    // Makes `root`\`path` with every missing key on the way.
    ScopedRegistryKey(HKEY root, const std::string& path);
    ~ScopedRegistryKey();
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;

private:
    HKEY root_;
    std::string made_;  // the first key of the path that was missing; empty when none was
};

}  // namespace support
