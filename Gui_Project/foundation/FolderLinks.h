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
// its own.
#pragma once

#include <windows.h>

#include <string>

namespace foundation {

// True when the listed entry is a folder link or junction, not to be entered.
inline bool IsFolderLink(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// What a file is, as opening it tells.
struct FileLinkTest {
    enum class Kind {
        Plain,       // the file is where its path says
        Link,        // the path leads to another file: pass it over
        NotOpened,   // the file could not be opened: `error` tells why
    };
    Kind kind = Kind::NotOpened;
    DWORD error = ERROR_SUCCESS;
    std::string leadsTo;  // for a link, the file it leads to

    bool Plain() const { return kind == Kind::Plain; }
    bool Link() const { return kind == Kind::Link; }
};

// Opens the file at `path` (without write access, sharing everything) and
// compares its final path, case ignored, with the one the file has when it
// is where `path` says: `path` as given or made full and long
// (foundation/LongPath.h), or either with its folder taken by that folder's
// own final path. A path that is relative, holds "..", short (8.3) names,
// or leads through a folder link is still Plain when its last name is the
// file itself.
FileLinkTest TestFileLink(const std::string& path);
// The same for a file already open as `file` by `path`: a caller that opens
// a file for writing tests the handle it writes through.
FileLinkTest TestFileLink(HANDLE file, const std::string& path);

}  // namespace foundation
