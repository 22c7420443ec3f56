// The restore of a backup pair, in the scan window's two steps.
//
// Step 1, LoadBackup: reads the BackupFile whole and puts one problem row
// per "Restore:" section into the problem table (emptied first). A section
// is one row; nothing carries over from the section before. A registry row
// whose MainKey is not one of the three roots the scan walks, a file row
// whose FullKeyPath is not a full path on a drive letter ending in ".lnk"
// (any case), and a section that is not whole are refused: logged, left out
// of the table and counted as not restored in step 2.
//
// Step 2, RestoreBackup: writes each registry row back, then extracts the
// BackupArchive. A row with exact keys gets back exactly the recorded type
// and bytes under the recorded name; an "absent" row (the value was gone
// before the repair) puts nothing back and deletes nothing, but for a
// default value, which is deleted while it is still the blank the repair
// wrote in its place; a row
// of a backup of six keys only is restored by the old rule (the KeyValue as
// a string; "(Default)" with "(value not set)" deletes the default value),
// and the result counts them. From the archive only the entries whose name
// maps to the FullKeyPath of a file row of this backup come back; an
// existing file is never overwritten (one equal to its entry counts as put
// back), nothing is written through a folder link, and a file the path no
// longer leads to once it is written (a folder on it swapped meanwhile) is
// removed through its own handle and counted as not restored.
//
// Both steps run without a break: no message is handled while they run, so
// no click or second hand-over lands in the middle of one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "registryscan/BackupFile.h"

namespace ui {
class Label;
class ListView;
}  // namespace ui

namespace registryscan {

struct LoadedBackup {
    std::string backupFile;
    std::vector<BackupRecord> rows;       // one per row added to the table, in table order
    std::vector<RefusedSection> refused;  // sections left out (each logged)
};

// Step 1. Raises when the file cannot be read (the caller's error box);
// refused sections are logged with `logText`.
LoadedBackup LoadBackup(const std::string& backupFile, ui::ListView& problems,
                        const std::string& logText = "CMDRESTORE_Click");

struct RestoreSetup {
    const LoadedBackup& backup;
    ui::Label& status;  // lblStatusOfActionTaken: made visible, "Restoring: ..." per row
    // The fixed text each item not restored is logged with.
    std::string logText = "cmdrestorenow_Click";
    // Runs with the path of each file the restore makes, before its data is
    // written (a test's swap of a folder on the path).
    std::function<void(const std::string& path)> afterFileMade;
};

struct RestoreResult {
    int items = 0;        // rows and refused sections (registry rows and files together)
    int notRestored = 0;  // items that did not come back (each logged)
    int byOldRule = 0;    // rows of a six-key backup, written back as strings
    bool archiveRead = false;  // the BackupArchive was there and extracted

    // "Restore completed successfully." when everything came back, else
    // "Restore completed with errors: m of n items could not be restored.".
    std::string Message() const;
};

// Step 2. Registry rows first, then the archive; a damaged or unreadable
// archive counts its file rows as not restored (logged) and the step goes
// on to its end.
RestoreResult RestoreBackup(const RestoreSetup& setup);

}  // namespace registryscan
