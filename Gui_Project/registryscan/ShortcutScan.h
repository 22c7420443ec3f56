// The dead-shortcut scan: the shortcut files (".lnk") on one fixed drive
// whose target no longer exists, each listed as a problem row of the drive's
// section "Windows Shortcuts(Drive X:)".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class ShortcutReader;
}

namespace registryscan {

class ScanTarget;

// Scans the one fixed drive that `section` names, when the target's row for
// it is ticked and the drive is ready.
void GetAllHardDrives(ScanTarget& target, const std::string& section);

// Walks the drive at `root` ("X:\") when its volume can be read.
void ScanDrive(ScanTarget& target, const std::string& root, const std::string& section);
bool GetDriveVolumeInfo(const std::string& root);

// Examines every file in `folder` and in the folders below it. Folder links
// and junctions are not entered: the walk stays on the drive's own tree and
// cannot loop; a name that is not plainly a name (foundation/FolderListing.h)
// is passed over, and so is a shortcut whose target the code page cannot
// hold exactly (never tested, never listed). The CD-ROM drives (GetCdRom)
// are asked once for the walk.
void FindFilesAPI(ScanTarget& target, std::string folder, const std::string& section);

// The shortcut's target path, or empty text when it cannot be read or has
// no exact ANSI form (foundation/Shortcut.h). A walk
// over many shortcuts reads them all with its one reader, each a file its
// listing has just found (so not asked again whether it exists).
std::string GetTarget(const std::string& shortcut);
std::string GetTarget(foundation::ShortcutReader& reader, const std::string& shortcut);
// The letters (with ":") of every CD-ROM drive, in drive order: a shortcut
// whose target lies on any of them is never judged. The pump runs after each
// drive (or `afterEachDrive`, for a run that pumps at its own steps).
std::vector<std::string> GetCdRom();
std::vector<std::string> GetCdRom(const std::function<void()>& afterEachDrive);
// The shortcut test: whether a shortcut whose target `reader` has just read
// as `shortcutTarget` is dead, so that the scan lists it. A target on one of
// `cdRoms`, holding "NODE" (any case) or no ".", or not held exactly, is
// never judged; the rest is dead when PathIsMissing. The walk asks it of
// each shortcut it finds, and a repair again, of the shortcut read through
// the handle it deletes it by.
bool IsDeadTarget(const std::string& shortcutTarget, const std::vector<std::string>& cdRoms,
                  foundation::ShortcutReader& reader);
std::string StripNulls(std::string_view text);
// Appends the dead-shortcut row.
void FileTargetPath(ScanTarget& target, const std::string& shortcut, const std::string& shortcutTarget,
                    const std::string& section);

}  // namespace registryscan
