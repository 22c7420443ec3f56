// The one-click run (StartKelmarScan): in one pass, the scan engine's loop on
// the window's ScanTarget (the 13 registry sections, then the fixed drives C:
// to G:), the problem tree when it found problems, and the junk-file search
// into the found-files list; it ends with the Repair and show-files images
// shown.
//
// Cancel (StopScanning set, the window hidden) ends the scan but not the
// search: the run goes on in the hidden window. A run stopped before any
// problem was listed says "Aborted Scaning" and unloads the window. Once the
// window has been unloaded (Exit), the run starts no further step and shows
// nothing more: it returns as soon as the step under way has.
#include "cleaner/windows/OneClickWindow.h"
#include "registryscan/ProblemTree.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace cleaner {
namespace {

using registryscan::StopScanning;

constexpr char kHistoryCleaning[] = "History Cleaning";

}  // namespace

void FrmKelmar::IMGKELMARSCAN_Click()
{
    registryscan::ScanType = registryscan::kScanTypeKelmar;
    views.framain.SetVisible(true);
    IMGKELMARSCAN.SetVisible(false);
    StartKelmarScan();
}

void FrmKelmar::StartKelmarScan()
{
    ui::ShowingErrorBox([&] {
        if (RunScan() && ShowScanResults() && RunSearch())
            EndRun();
    });
}

bool FrmKelmar::RunScan()
{
    views.framain.SetVisible(true);
    registryscan::LoadRegistryValues(target_);
    if (!Loaded())
        return false;
    StopScanning = false;
    views.StartRun(lvwErrors, imgcancel);
    lblRegistryFilesScan.SetVisible(true);

    registryscan::ScanRegistryAndHardDisk(target_);
    if (!Loaded())
        return false;
    views.TmrIncrementProgressBar.SetEnabled(false);
    lblRegistryFilesScan.SetVisible(false);
    return true;
}

bool FrmKelmar::ShowScanResults()
{
    if (lvwErrors.Count() == 0) {
        if (target_.StopRequested()) {
            registryscan::ShowAbortedScaning(Hwnd());
            Unload();
            return false;
        }
        views.PgbScanning.SetVisible(false);
        return true;
    }
    ShowDiskProblemTree("Results");
    if (!Loaded())
        return false;
    views.picScanning.SetVisible(true);
    views.lvwResultProgress.SetVisible(false);
    views.TreeView1.SetVisible(true);
    views.PgbScanning.SetVisible(false);
    return true;
}

bool FrmKelmar::RunSearch()
{
    Write(registryscan::LabelText{lblstatus, kHistoryCleaning, true});
    lblsearching.SetVisible(true);
    search.Run();
    return Loaded();
}

void FrmKelmar::EndRun()
{
    lblsearching.SetVisible(false);
    imgcancel.SetVisible(false);
    imgrepair.SetVisible(true);
    lblshoiw.SetVisible(true);
    lblstatus.SetVisible(false);
}

// The section table loaded afresh, then the problem tree with every problem
// row ticked, also when no section has a root; `text` ("Results") changes
// nothing.
void FrmKelmar::ShowDiskProblemTree(const std::string&)
{
    ui::ShowingErrorBox([&] {
        registryscan::LoadRegistryValues(target_);
        registryscan::BuildProblemTree(views.TreeView1, target_, registryscan::TreeTicks::EveryRow);
    });
}

}  // namespace cleaner
