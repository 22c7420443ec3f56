// What both scanning windows (frmscan and frmkelmar) show of a run, under
// the same names: the frame and the picture box in it, the progress list,
// the problem tree, the moving bar and its timer, Repair's counter and the
// two headings. Each window embeds one where the frame stands in its
// controls' order, at its own places.
#pragma once

#include <windows.h>

#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Timer.h"
#include "ui/TreeView.h"

namespace registryscan {

// The box of a run stopped before it listed a problem.
inline constexpr char kAbortedScaning[] = "Aborted Scaning";
inline constexpr char kAbortedCaption[] = "Vennacor Brindoll";

// Where the two windows' views differ; the frame and Repair's counter lie
// at the same places in both.
struct ScanViewsPlaces {
    ui::Place scanning;  // picScanning, in framain
    ui::Place bar;       // PgbScanning, in picScanning
    ui::Place progress;  // lvwResultProgress, in picScanning
    ui::Place tree;      // TreeView1, in picScanning
    int headingTop;      // the two headings, in framain
};

class ScanViews {
public:
    ScanViews(ui::Form& window, const ScanViewsPlaces& places);

    ui::Frame framain;
    ui::PictureBox picScanning;
    ui::ProgressBar PgbScanning;
    ui::ListView lvwResultProgress;
    ui::TreeView TreeView1;
    // Outside its container, never seen.
    ui::ProgressBar pgbDeletingErrors;
    ui::Label lblListOfProblems;
    // Never shown.
    ui::Label lblListOfItemsInBackupFile;
    // Runs from the window's load; the runs switch it on and off.
    ui::Timer TmrIncrementProgressBar;

    // The start of a run, after its section table is filled: "List of
    // Problems  " over the emptied `problems` table and progress list, the
    // bar at 0 and moving, `cancel` shown.
    void StartRun(ui::ListView& problems, ui::Control& cancel);
    // Sweeps the bar from 0 to 99 and round again.
    void TmrIncrementProgressBar_Timer();
    // What Cancel and Exit begin with: the run asked to stop and its kind
    // forgotten, the timer off, `cancel`, the scan views and the frame
    // hidden.
    void StopRun(ui::Control& cancel);
};

// "Aborted Scaning", with the critical icon, over `owner`.
void ShowAbortedScaning(HWND owner);

}  // namespace registryscan
