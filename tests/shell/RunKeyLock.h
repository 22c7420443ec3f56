// The machine's Run key made read-only for everyone while the object lives,
// as it is for a standard user.
#pragma once

#include <windows.h>

#include "shell/StartupEntry.h"
#include "support/KeyLock.h"

class RunKeyLock : public support::KeyLock {
public:
    RunKeyLock() : KeyLock(HKEY_LOCAL_MACHINE, shell::kRunKeyPath) {}
};
