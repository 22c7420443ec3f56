/*
 * Builds the run display shared by the scanning windows and switches it between running and
 * stopped. StartRun empties the tables and starts the timer, whose ticks move the bar until
 * StopRun turns it off. The bar shows only that a run is alive, not how far it has come. StopRun
 * also sets the shared StopScanning flag, which a run has to poll in order to end.
 */
#include "registryscan/windows/ScanViews.h"

#include "foundation/Handlers.h"
#include "registryscan/ScanState.h"
#include "ui/Driver.h"

namespace registryscan {

// The members are built in the order the class declares them, and the frame and the picture box
// must come before the controls that take them as parent.
ScanViews::ScanViews(ui::Form& window, const ScanViewsPlaces& places)
    : framain(&window, "framain", {120, 1200, 6495, 4215}),
      picScanning(&framain, "picScanning", places.scanning),
      PgbScanning(&picScanning, "PgbScanning", places.bar),
      lvwResultProgress(&picScanning, "lvwResultProgress", places.progress),
      TreeView1(&picScanning, "TreeView1", places.tree),
      pgbDeletingErrors(&picScanning, "pgbDeletingErrors", {-2160, -600, 3450, 120}),
      lblListOfProblems(&framain, "lblListOfProblems", {120, places.headingTop, 0, 0}),
      lblListOfItemsInBackupFile(&framain, "lblListOfItemsInBackupFile", {120, places.headingTop, 0, 0}),
      TmrIncrementProgressBar(&window, "TmrIncrementProgressBar", 50)
{
    framain.SetBackColor(ui::kBackColour);
    picScanning.SetBackColor(ui::kBackColour);
    for (ui::Label* heading : {&lblListOfProblems, &lblListOfItemsInBackupFile}) {
        heading->SetBackStyle(ui::BackStyle::Opaque);
        heading->SetBackColor(ui::kBackColour);
        heading->SetAutoSize(true);
    }
    lblListOfProblems.SetCaption("List of Problems  ");
    lblListOfItemsInBackupFile.SetCaption("List of Items in Backup file");
    // The tree waits for a run that finds problems.
    TreeView1.SetVisible(false);
    // The handler keeps `this`, so the object must stay at one address while the timer can tick.
    TmrIncrementProgressBar.Tick = [this] { TmrIncrementProgressBar_Timer(); };
}

// Does not undo all of StopRun: the frame's visibility and StopScanning are left as they are.
void ScanViews::StartRun(ui::ListView& problems, ui::Control& cancel)
{
    lblListOfProblems.SetVisible(true);
    lblListOfItemsInBackupFile.SetVisible(false);
    picScanning.SetVisible(true);
    problems.Clear();
    lvwResultProgress.SetVisible(true);
    PgbScanning.SetValue(0);
    PgbScanning.SetVisible(true);
    TmrIncrementProgressBar.SetEnabled(true);
    cancel.SetVisible(true);
    lvwResultProgress.Clear();
}

void ScanViews::TmrIncrementProgressBar_Timer()
{
    foundation::LoggingErrors("TmrIncrementProgressBar_Timer of frmMain", [&] {
        // A value of 98 goes to 99, and 99 goes back to 0, so the bar never reaches 100.
        PgbScanning.SetValue(PgbScanning.Value() < 99 ? PgbScanning.Value() + 1 : 0);
    });
}

void ScanViews::StopRun(ui::Control& cancel)
{
    // This only asks: the run ends when it next tests the flag, so its code may still be active
    // after this returns.
    StopScanning = true;
    ScanType.clear();
    TmrIncrementProgressBar.SetEnabled(false);
    cancel.SetVisible(false);
    picScanning.SetVisible(false);
    framain.SetVisible(false);
}

void ShowAbortedScaning(HWND owner)
{
    ui::MsgBox(kAbortedScaning, MB_OK | MB_ICONSTOP, kAbortedCaption, owner);
}

}  // namespace registryscan
