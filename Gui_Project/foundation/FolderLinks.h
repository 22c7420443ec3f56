// The rules that keep the program to what it listed.
//
// A folder that carries the reparse attribute (a folder link, a junction, a
// mount point) is never entered, so a walk stays in the tree it was started
// on and cannot loop.
//
// A link to a file is never deleted, moved, shredded or archived-then-
// deleted: under Wine a Unix symbolic link to a file reads as a plain file
// (no reparse attribute, the target's size) and DeleteFileA on it deletes
// the target. What the link leads to shows in the final path of a handle
// opened on it, which is the target's path; a plain file's final path is
// its own. foundation/ListedFile.h acts on a file only where it was listed.
#pragma once

#include <windows.h>

namespace foundation {

// True when the listed entry is a folder link or junction, not to be entered.
inline bool IsFolderLink(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace foundation
