// The two checks that can stop lomarin before its window shows: another
// running copy, and the Windows 95/98/Me family.
#pragma once

#include <windows.h>

namespace lomarin {

inline constexpr const char* kMutexName = "Lomarin-{abcdefghijklmn}";

// Claims the program's named mutex for the rest of the process. False when
// another copy holds it or it cannot be reached (the caller then ends
// silently). Later calls in the same process give the first call's answer.
bool ClaimOnlyCopy();

// True for a GetVersion value of the 95/98/Me family: top bit set and a
// major version of 4 or more.
bool IsWindows9xFamily(DWORD version);

}  // namespace lomarin
