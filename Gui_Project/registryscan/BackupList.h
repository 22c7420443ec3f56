// The backup window's rules over the program folder: which pairs it lists,
// and how Delete removes a pair.
#pragma once

#include <string>
#include <vector>

#include "foundation/ListedFile.h"

namespace registryscan {

struct ListedBackup {
    std::string name;  // "Backup Name": the file name
    std::string time;  // "Date & Time": "Backup Info" / "Time" through cINIfile; empty when missing
    std::string path;  // "Backup Path": the folder, "\" and the name
};

// The BackupFiles of `folder` (listed from the start StartWalk(folder + "\\")
// gives, taken first) (IsListedBackupName), hidden ones included, in
// the order the search gives them; the pump runs once per name found.
std::vector<ListedBackup> ListBackups(const std::string& folder);

// Deletes the BackupFile when it is there (hidden or not), then its archive
// (ArchivePathFor: any case of ".bkp", hidden or not), each only where the
// listing of `listedIn` found the pair: its folder where it led as the
// listing began. A file that cannot be deleted, or whose path leads
// elsewhere now, raises, and what follows it is not done.
void DeleteBackupPair(const std::string& backupFile, const foundation::WalkStart& listedIn);

}  // namespace registryscan
