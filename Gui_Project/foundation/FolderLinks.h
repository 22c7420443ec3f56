// The rule every folder walk keeps: a folder that carries the reparse
// attribute (a folder link, a junction, a mount point) is never entered, so a
// walk stays in the tree it was started on and cannot loop.
#pragma once

#include <windows.h>

namespace foundation {

// True when the listed entry is a folder link or junction, not to be entered.
inline bool IsFolderLink(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace foundation
