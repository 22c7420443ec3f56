// An open registry key, closed when it goes out of scope.
#pragma once

#include <windows.h>

namespace vesk {

class ScopedKey {
public:
    ScopedKey() = default;
    ~ScopedKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    HKEY Get() const { return key_; }
    // For the open call to fill in; only on an empty object.
    HKEY* Receive() { return &key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace vesk
