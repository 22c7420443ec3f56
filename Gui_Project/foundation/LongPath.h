// A path as the system takes it, for telling whether two paths name the same
// place.
#pragma once

#include <string>

namespace foundation {

// `path` made full (the current folder before a relative path, "." and ".."
// resolved, trailing dots and spaces dropped) and given by its long names
// (never by short 8.3 names, except where HeldPath below needs one), however
// long. A file that is not there keeps its name after its folder's long
// form. The full path when the long form cannot be had; empty when the path
// cannot be made full (the system then takes it for no file) or cannot be
// held.
std::string LongFullPath(const std::string& path);

// `path`, a full wide path the system gave ("X:\..." or "\\server\share\..."),
// as the program can hold it in ANSI: each name exactly, or by its short
// (8.3) form, which names the very same file or folder, where the code page
// cannot hold the long one; empty when a name has neither (or the root has
// no exact form). Never a best fit, which would name another file. Every
// path the program lists or checks a final path against is held this way,
// so that two forms of one path compare equal.
std::string HeldPath(const std::wstring& path);

// Whether the last name on `path` (a held path) is a short name standing for
// a long one the code page cannot hold: what takes the file's name from
// `path` would give it another name.
bool NamedByShortForm(const std::string& path);

// A path the user hands in (a dialog's choice, a drop): held, or, when it
// cannot be, shown with "?" for each character the code page lacks
// (foundation/ExactText.h's ShownAnsi), which names no file.
std::string HeldOrShownPath(const std::wstring& path);

}  // namespace foundation
