// A shortcut file's target, read through the shell's IShellLinkA.
#pragma once

#include <shlobj.h>

#include <string>

#include "foundation/Handles.h"

namespace foundation {

// The target path stored in the shortcut file (".lnk"); "" when the file does
// not exist or the shortcut has no path target. The target is read as
// stored, not resolved: whether it still exists is the caller's test. A file
// that is no shortcut raises the shell's error.
//
// Each call initialises COM for itself when the thread has not and makes its
// own shell-link object; a walk over many shortcuts reads them with one
// ShortcutReader instead.
std::string ShortcutTargetPath(const std::string& shortcutFile);

// Reads the targets of many shortcuts, one after another, through one
// shell-link object, made at the first read. Each read gives that file's own
// target, as ShortcutTargetPath does. Keeps COM initialised while it lives.
class ShortcutReader {
public:
    ShortcutReader() = default;
    ShortcutReader(const ShortcutReader&) = delete;
    ShortcutReader& operator=(const ShortcutReader&) = delete;

    std::string TargetPath(const std::string& shortcutFile);
    // The same for a file the caller has just found to be a file (a walk's
    // listing): it is not asked again whether the file exists.
    std::string TargetPathOfFoundFile(const std::string& shortcutFile);

private:
    ComScope com_;
    ComPtr<IShellLinkA> link_;
    ComPtr<IPersistFile> file_;
};

}  // namespace foundation
