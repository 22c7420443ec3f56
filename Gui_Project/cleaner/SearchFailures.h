// How the junk-file search tells its two kinds of failure apart: a path or
// file that cannot be reached, which it passes over, and anything else.
#pragma once

#include <cstdint>

#include "foundation/Error.h"
#include "foundation/Handlers.h"

namespace cleaner {

// True for the failures a walk passes over: the system's "file not found",
// "path not found", "access denied", "sharing violation", "invalid name"
// and "bad network path", and the program's own file errors of those kinds
// (bad file name 52, file not found 53, permission denied 70, disk not ready
// 71, path/file access 75, path not found 76).
bool IsPassedOver(std::int32_t errorNumber);

// Runs one step of a search run. A failure that IsPassedOver() is passed
// over (true); any other ends the run (false).
template <typename Work>
bool RunStep(Work&& work)
{
    bool goOn = true;
    foundation::Trapping(work, [&] { goOn = IsPassedOver(foundation::CurrentError().Number()); });
    return goOn;
}

}  // namespace cleaner
