// The repair: removes the ticked problems of a problem table (registry
// values, default values, problem files) and, when a backup is taken,
// records each first in a new backup pair (BackupFile.h, BackupName.h).
//
// With a backup it works in two passes:
//   1. every ticked row's value is read whole (or the file's presence
//      noted and its file opened) and its "Restore: N" section written; problem files are put
//      into the BackupArchive; the BackupFile is flushed and read back whole
//      and each record compared with what was read, each archived file
//      compared with its entry (size and CRC);
//   2. the rows whose record (and entry) was verified are removed, moving
//      the progress bar one step per ticked row.
// A row whose record failed is not removed and counts as not repaired; a
// BackupFile that cannot be made removes nothing. A value or file already
// gone counts as repaired (its section says so). Without a backup the rows
// are removed at once and nothing is written.
//
// A row is acted on only while the scan would list it now, judged at the
// moment of acting, in both repairs by one test (with a backup in pass 2,
// after the records and the archive are verified; a record may then be
// kept of a value that is left):
// - a registry value is read by its exact name through the key it is
//   removed by, and must be one from which the scan would list this very
//   row now (ScanListsNow.h), and the one recorded; one changed since the
//   scan, since it was recorded, or naming a file that is there now, is
//   left and counts as not repaired. A "(Default)" row whose key has no
//   default value is blanked only where the scan lists the key itself (a
//   key without values). A value this run has removed already counts as
//   repaired: the scan lists a machine-wide class's values twice, under
//   HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE (RemovedValues.h).
// - a dead shortcut is read through the handle it is deleted by and must
//   still be dead as the scan judges it (IsDeadTarget): one whose target is
//   there again is left and counts as not repaired.
//
// The pump runs after every row of both passes, every archived file and
// every verified record. A stop asked during pass 1 (or the archiving and
// verification) ends the repair before anything is removed and deletes the
// partial pair; once pass 2 has begun it runs to its end (each row is
// already recorded).
//
// Each row that is not repaired is logged with the log text; the caller
// shows the result's Message() when there is one.
#pragma once

#include <functional>
#include <string>

namespace ui {
class Label;
class ListView;
class ProgressBar;
}  // namespace ui

namespace registryscan {

// Written with designated initializers, as ScanTargetSetup:
//
//     RepairProblems({.problems = lvwErrors, .progress = pgbDeletingErrors,
//                     .status = lblStatusOfActionTaken, .marker = kMarkerRegistry,
//                     .takeBackup = TakeBackupSetting(), .stopRequested = ...});
struct RepairSetup {
    ui::ListView& problems;     // lvwErrors: RegistryProblem rows; the ticked ones are repaired
    ui::ProgressBar& progress;  // pgbDeletingErrors: Max rows + 1, one step per ticked row removed
    ui::Label& status;          // lblStatusOfActionTaken: "Fixing the System Problems..."
    std::string marker;         // kMarkerRegistry, kMarkerHardDisk or kMarkerKelmar
    bool takeBackup = true;     // TakeBackupSetting()
    // Asked after every pump of pass 1: true stops the repair there.
    std::function<bool()> stopRequested = {};
    // The fixed text the rows not repaired are logged with.
    std::string logText = "imgrepair_Click";
    // Where the pair goes; empty: the program folder.
    std::string folder = {};
    // The time text of the pair's name; empty: now (TimeTextNow).
    std::string timeText = {};
};

struct RepairResult {
    int ticked = 0;       // rows handled
    int notRepaired = 0;  // ticked rows left as they were (each logged)
    bool stopped = false;  // stopped in pass 1: nothing removed, no pair kept
    // The pair could not be made, or its records could not be written: no
    // row was removed.
    bool backupFailed = false;
    std::string backupFile;     // the pair kept, or empty
    std::string backupArchive;  // empty when no file was archived

    // "m of the selected problems could not be repaired. The error log lists
    // them." when rows were left; "The backup could not be written, so
    // nothing was repaired." when they were left because the backup failed
    // (the error log may be unwritable too); empty otherwise.
    std::string Message() const;
};

RepairResult RepairProblems(const RepairSetup& setup);

// What the windows' Repair images say before a repair: with no problem row,
// and (after the product name) the question.
inline constexpr char kNothingToRepair[] = "There are no corrupted Windows Registry entries to be repaired on your PC.";
inline constexpr char kRepairQuestion[] =
    " will now clean the Windows Registry and other corrupted files/entries. Do you want to proceed? ";

// The backup setting: Options/chkTakeBackup reads exactly "True" (default
// "True").
bool TakeBackupSetting();

// Shows Message() in an exclamation box titled with the application title,
// when there is one.
void ShowRepairResult(const RepairResult& result);

}  // namespace registryscan
