// A path as the system takes it, for telling whether two paths name the same
// place.
#pragma once

#include <string>

namespace foundation {

// `path` made full (the current folder before a relative path, "." and ".."
// resolved, trailing dots and spaces dropped) and given by its long names
// (never by short 8.3 names), however long. A file that is not there keeps
// its name after its folder's long form. The full path when the long form
// cannot be had; empty when the path cannot be made full (the system then
// takes it for no file) or the ANSI code page cannot hold the result exactly
// (a long name's best fit would name another file).
std::string LongFullPath(const std::string& path);

// `path`, a wide path the system gave, as the program can hold it in ANSI:
// exactly, or by its short (8.3) form, which names the same file, when the
// code page cannot hold the long one; empty when neither converts exactly.
// Never its best fit, which would name another file.
std::string HeldPath(const std::wstring& path);

}  // namespace foundation
