// The one-click run (StartKelmarScan): in one pass, the scan engine's loop on
// the one-click window's ScanTarget (the 13 registry sections, then the fixed
// drives C: to G:), the problem tree when it found problems, and the junk-file
// search into the window's found-files list; it ends with the Repair and
// show-files images shown. The window hands in its controls, written with
// designated initializers:
//
//     StartKelmarScan({.window = *this, .target = target_, .search = search, ...});
//
// Cancel (StopScanning set, the window hidden) ends the scan but not the
// search: the run goes on in the hidden window. A run stopped before any
// problem was listed says "Aborted Scaning" and unloads the window. Once the
// window has been unloaded (Exit), the run starts no further step and shows
// nothing more: it returns as soon as the step under way has.
#pragma once

namespace registryscan {
class ScanTarget;
}

namespace ui {
class Control;
class Form;
class Label;
class ProgressBar;
class Timer;
class TreeView;
}  // namespace ui

namespace cleaner {

class JunkSearch;

struct OneClickRunSetup {
    ui::Form& window;                  // frmkelmar
    registryscan::ScanTarget& target;  // its tables, the value label and lblstatus
    JunkSearch& search;                // into ListView1
    ui::Control& frame;                // framain
    ui::Control& scanning;             // picScanning, in the frame
    ui::Label& problemsCaption;        // lblListOfProblems
    ui::Label& backupCaption;          // lblListOfItemsInBackupFile, never shown
    ui::ProgressBar& scanProgress;     // PgbScanning
    ui::Timer& progressTimer;          // TmrIncrementProgressBar
    ui::TreeView& tree;                // TreeView1
    ui::Label& status;                 // lblstatus: the stage
    ui::Label& searching;              // lblsearching
    ui::Control& cancel;               // imgcancel
    ui::Control& repair;               // imgrepair
    ui::Control& showFiles;            // lblshoiw
};

inline constexpr char kAbortedScaning[] = "Aborted Scaning";
inline constexpr char kAbortedCaption[] = "Vennacor Brindoll";
inline constexpr char kHistoryCleaning[] = "History Cleaning";

// An error ends the run in the error box, where it stood.
void StartKelmarScan(const OneClickRunSetup& setup);

// The one-click window's tree builder: the section table loaded afresh, then
// the problem tree of the scan engine (ProblemTree.h) with every problem row
// ticked, also when no section has a root; an error shows the error box and
// ends the building.
void ShowDiskProblemTree(ui::TreeView& tree, registryscan::ScanTarget& target);

}  // namespace cleaner
