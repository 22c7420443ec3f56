// Problem files (dead shortcuts) as the backup pair keeps them: only a file
// that the restore can put back where it was is taken.
#pragma once

#include <string>

namespace registryscan {

// Empty text when `path` may stand in a backup: a full path on a drive
// letter that names an archive entry (ZipEntryNames.h) and ends in ".lnk"
// (any case); else the reason.
std::string FileRowProblem(const std::string& path);

// Empty text when no folder on `path` (below its drive) is a link or
// junction, so that a file put back there lands where it was taken from;
// else the reason. A folder link (under Wine, say, a Desktop that leads to
// the Unix home) could lead elsewhere by the time of the restore, so the
// restore never writes through one and the repair does not take a file
// from behind one.
std::string LinkOnPath(const std::string& path);

}  // namespace registryscan
