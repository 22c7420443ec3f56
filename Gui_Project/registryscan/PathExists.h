// The scanner's existence test, and the rule that decides when a path that
// was not found counts as missing.
#pragma once

#include <string>

namespace registryscan {

// True when the path names an existing file or folder, whatever its hidden,
// system, read-only or archive attributes. The path is looked up as a
// directory listing does: wildcards match, and a path ending in "\" names
// the folder before it. A look-up that fails for another reason than "not
// there" (no access, a drive not ready...) raises that error.
bool PathExists(const std::string& path);

// True only when the path is known to be gone: it is not found, and the
// drive it lies on can be read now. A path on a drive letter that is not
// mapped, a drive that is not ready, a network drive or a network path is
// not judged (false), nor is an empty path, nor one the look-up cannot
// answer for (an invalid name, error 123, and the like): the walk goes on.
// A path with a character that no file name may hold is a bad file name
// (error 52), not a missing file.
// A repair deletes what the scan reports, so nothing that may still exist
// counts as missing.
bool PathIsMissing(const std::string& path);

}  // namespace registryscan
