// The scan window's two runs, their ending and the problem tree.
#include <string>

#include "foundation/ProgramVersion.h"
#include "registryscan/ProblemTree.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace registryscan {

// The start image leads to the run itself: this handler returns only when the scan loop has come
// back and its ending is done, which may include Unload.
void FrmScan::imgregistry_Click()
{
    ScanType = kScanTypeRegistry;
    views.framain.SetVisible(true);
    imgregistry.SetVisible(false);
    StartRegistryScan();
}

void FrmScan::imgharddisk_Click()
{
    ScanType = kScanTypeHardDisk;
    views.framain.SetVisible(true);
    imgharddisk.SetVisible(false);
    StartHardDiskScan();
}

void FrmScan::StartRegistryScan()
{
    StartRun(kScanTypeRegistry);
}

void FrmScan::StartHardDiskScan()
{
    StartRun(kScanTypeHardDisk);
}

// A run goes through load, scan and ending under one handler. An error inside the error box skips
// the remaining steps there and leaves stopped false, so only an Exit still leads to
// EndStoppedRun.
void FrmScan::StartRun(const std::string& kind)
{
    bool registry = kind == kScanTypeRegistry;
    // The marker of a repair's backup follows the kind of these results,
    // whatever ScanType reads by then.
    resultKind_ = kind;
    target_.SetScanKind(kind);
    bool stopped = false;
    {
        // The scope's end sets running_ back to Nothing but leaves exitAsked_ alone, so the test
        // after the block can still read it.
        RunningScope running(*this, Running::Scan);
        ui::ShowingErrorBox([&] {
            views.framain.SetVisible(true);
            if (registry)
                LoadRegistryValues(target_);
            else
                LoadShortcutSections(target_);
            // The flag is program-wide and may still hold an earlier run's stop, so it is cleared
            // before the loop starts.
            StopScanning = false;
            if (registry)
                imgrepair.SetVisible(false);
            views.StartRun(lvwErrors, imgcancel);
            lblRegistryScan.SetVisible(true);
            lblRegistryFilesScan.SetVisible(true);

            ScanRegistryAndHardDisk(target_);
            // Copied at once, as the ending must follow how this loop ended and not a later change
            // of the shared flag.
            stopped = StopScanning;

            views.pgbDeletingErrors.SetVisible(false);
            views.TmrIncrementProgressBar.SetEnabled(false);
            lblRegistryScan.SetVisible(false);
            lblRegistryFilesScan.SetVisible(false);
            imgcancel.SetVisible(false);
            if (!stopped && !exitAsked_)
                EndRun();
        });
    }
    // Tested outside the scope, so that the window is unloaded only when nothing counts as
    // running.
    if (stopped || exitAsked_)
        EndStoppedRun();
}

void FrmScan::EndRun()
{
    if (lvwErrors.Count() == 0) {
        imgrepair.SetVisible(false);
        views.PgbScanning.SetVisible(false);
        ui::MsgBox(kNoProblemsFound, MB_OK | MB_ICONINFORMATION, foundation::App().ProductName, Hwnd());
        return;
    }
    if (resultKind_ == kScanTypeRegistry)
        ShowProblemTree("Results");
    else
        ShowDiskProblemTree("Results");
    views.picScanning.SetVisible(true);
    imgrepair.SetVisible(true);
    lblTotalErrors.SetVisible(true);
    lblTotalErrors.SetCaption(kSystemProblems + std::to_string(lvwErrors.Count()));
    views.lvwResultProgress.SetVisible(false);
    views.TreeView1.SetVisible(true);
    views.PgbScanning.SetVisible(false);
}

// Nothing of a stopped run is kept: the window goes, and the next opening
// loads it afresh. Exit, or a stop before anything was found, says so.
void FrmScan::EndStoppedRun()
{
    // With 12 rows found, Cancel ends silently while Exit still shows the box; with 0 rows both
    // show it.
    if (exitAsked_ || lvwErrors.Count() == 0)
        ShowAbortedScaning(Hwnd());
    Unload();
}

void FrmScan::ShowProblemTree(const std::string&)
{
    ui::ShowingErrorBox([&] { BuildProblemTree(views.TreeView1, target_); });
}

// One builder serves both kinds, because target_ already carries the kind that StartRun set.
void FrmScan::ShowDiskProblemTree(const std::string& text)
{
    ShowProblemTree(text);
}

}  // namespace registryscan
