// The special folders the cleaner searches: the temporary folder, and the
// current user's Recent, browser-cache and cookie folders as vesk.dll reads
// them. Program-wide: each cleaner window sets them again when it opens.
#pragma once

#include <string>

namespace cleaner {

class VeskLibrary;

// The temporary folder as the system gives it (ending with a backslash), or
// empty text.
extern std::string TempFolderPath;
extern std::string CacheFolderPath;
extern std::string CookiesFolderPath;
extern std::string RecentFolderPath;

// Sets TempFolderPath (empty when the system reports nothing, the path does
// not fit in 260 characters, or the ANSI code page cannot hold it exactly
// nor by its short form).
void LoadTempPath();

// Sets the Cache, Cookies and Recent folders from vesk's `query`, through
// three buffers of 260 bytes filled with NUL bytes: each takes its buffer's
// text up to its first NUL, empty when the folder was not found or the text
// is not exactly the value of that name (read wide). A value the code page
// cannot hold, which vesk gives by its best fit, is taken by its short form
// (empty when it has none). When the library
// cannot be loaded the three are emptied and error 53 is raised.
void LoadShellFolders(const VeskLibrary& vesk);

}  // namespace cleaner
