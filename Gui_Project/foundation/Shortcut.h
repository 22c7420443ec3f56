// A shortcut file's target, read through the shell's IShellLinkW and
// converted exactly (foundation/ExactText.h).
#pragma once

#include <shlobj.h>

#include <string>

#include "foundation/Handles.h"

namespace foundation {

// The target path stored in the shortcut file (".lnk"); "" when the file does
// not exist, the shortcut has no path target, or the target has no exact
// ANSI form: its best fit would name another file ("\Łib\app.exe" as
// "\Lib\app.exe"), so it is never handed out. The target is read as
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
    // The target as the shortcut's own copy of it gives it (converted
    // exactly), for a file the caller has just found to be a file (a walk's
    // listing): it is not asked again whether the file exists, nor is the
    // item list looked at (TargetHeldExactly).
    std::string TargetPathOfFoundFile(const std::string& shortcutFile);
    // The target of the shortcut file open as `file`, read through that
    // handle from the file's start, never by a path: the file a repair is
    // about to delete is the one it judges. Converted as above (the item
    // list is for TargetHeldExactly to look at). A file larger than any
    // shortcut, or one the handle cannot read, raises.
    std::string TargetPathOfOpenFile(HANDLE file);
    // Whether the item list of the shortcut last read holds its target
    // exactly too (true without one). Wine's GetPath gives the target from
    // the shortcut's ANSI copy of it, by its best fit even through
    // IShellLinkW ("\Lib\app.exe" for "\Łib\app.exe"); the item list
    // beside it holds the target wide.
    bool TargetHeldExactly();

private:
    // The shell-link object, made when there is none, and let go.
    void MakeLink();
    void DropLink();
    // The target of the shortcut the object has just loaded.
    std::string LoadedTarget();

    ComScope com_;
    ComPtr<IShellLinkW> link_;
    ComPtr<IPersistFile> file_;
    ComPtr<IPersistStream> stream_;
};

}  // namespace foundation
