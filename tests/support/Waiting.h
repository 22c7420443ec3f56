// Waiting for work of another thread: until a condition holds, with a limit
// far beyond what the work takes, so that a test that goes wrong ends
// instead of hanging. Nothing here measures time.
#pragma once

#include <windows.h>

#include <functional>

namespace support {

// Dispatches this thread's messages until `done` holds; false when the
// limit passed first.
bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 30000);

// Waits, dispatching nothing, until `done` holds; false when the limit
// passed first.
bool WaitUntil(const std::function<bool()>& done, DWORD limitMs = 30000);

}  // namespace support
