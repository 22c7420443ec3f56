#include "StartupChecks.h"

#include "foundation/Handles.h"

namespace lomarin {

bool ClaimOnlyCopy()
{
    // The handle stays open until the process ends: it is what tells a
    // later copy that this one runs.
    static foundation::KernelHandle mutex;
    static const bool onlyCopy = [] {
        mutex.reset(CreateMutexA(nullptr, FALSE, kMutexName));
        DWORD error = GetLastError();
        return error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED;
    }();
    return onlyCopy;
}

bool IsWindows9xFamily(DWORD version)
{
    return (version & 0x80000000u) != 0 && LOBYTE(LOWORD(version)) >= 4;
}

}  // namespace lomarin
