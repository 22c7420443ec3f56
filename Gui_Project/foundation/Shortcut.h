// A shortcut file's target, read through the shell's IShellLinkA.
#pragma once

#include <string>

namespace foundation {

// The target path stored in the shortcut file (".lnk"); "" when the file does
// not exist or the shortcut has no path target. The target is read as
// stored, not resolved: whether it still exists is the caller's test. A file
// that is no shortcut raises the shell's error.
//
// Each call initialises COM for itself when the thread has not; a walk over
// many shortcuts keeps one foundation::ComScope (Handles.h) around the walk.
std::string ShortcutTargetPath(const std::string& shortcutFile);

}  // namespace foundation
