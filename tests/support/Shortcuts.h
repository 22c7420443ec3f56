// Shortcut files for tests.
#pragma once

#include <string>

namespace support {

// Saves a shortcut file to `target`. A target that does not exist is made
// for the save and removed after, so the shortcut points at a missing file.
// An empty target leaves the shortcut without a path.
void SaveShortcut(const std::string& file, const std::string& target);
// The same with a wide target, which may hold characters the ANSI code page
// lacks (saved through IShellLinkW, as the shell saves one).
void SaveShortcut(const std::string& file, const std::wstring& target);

}  // namespace support
