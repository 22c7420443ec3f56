/*
 * Takes the one-click window through the scan, its results, the junk search and the final buttons,
 * in that order. Each step of Run but the last returns whether to go on, and a false skips
 * everything after it. Run holds the setup by reference, so the setup and the form object must
 * outlive the call. The window may be unloaded while a step works, so Loaded is asked again after
 * the long ones.
 */
#include "cleaner/OneClickRun.h"

#include "cleaner/JunkSearch.h"
#include "registryscan/ProblemTree.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"
#include "ui/Timer.h"
#include "ui/TreeView.h"

namespace cleaner {
namespace {

using registryscan::StopScanning;

// The run's steps up to the search's end, each only while the window is
// still there; false once it has gone.
class Run {
public:
    explicit Run(const OneClickRunSetup& setup) : setup_(setup) {}

    bool Scan();
    // After the scan: the tree, or "Aborted Scaning" and the unload.
    bool ShowResults();
    bool Search();
    void Finish();

private:
    bool WindowThere() const { return setup_.window.Loaded(); }

    const OneClickRunSetup& setup_;
};

bool Run::Scan()
{
    setup_.frame.SetVisible(true);
    registryscan::LoadRegistryValues(setup_.target);
    if (!WindowThere())
        return false;
    // Cleared before the scan so that a cancel left from an earlier run does not end this one at
    // once.
    StopScanning = false;
    setup_.problemsCaption.SetVisible(true);
    setup_.backupCaption.SetVisible(false);
    setup_.scanning.SetVisible(true);
    // ShowResults decides by the count of this list, so rows from an earlier run must go first.
    setup_.target.Problems().Clear();
    setup_.target.Progress().SetVisible(true);
    setup_.scanProgress.SetValue(0);
    setup_.scanning.SetVisible(true);
    setup_.scanProgress.SetVisible(true);
    setup_.progressTimer.SetEnabled(true);
    setup_.cancel.SetVisible(true);
    setup_.target.Progress().Clear();
    setup_.target.ValueLabel().SetVisible(true);

    registryscan::ScanRegistryAndHardDisk(setup_.target);
    if (!WindowThere())
        return false;
    setup_.progressTimer.SetEnabled(false);
    setup_.target.ValueLabel().SetVisible(false);
    return true;
}

bool Run::ShowResults()
{
    if (setup_.target.Problems().Count() == 0) {
        if (setup_.target.StopRequested()) {
            ui::MsgBox(kAbortedScaning, MB_OK | MB_ICONSTOP, kAbortedCaption, setup_.window.Hwnd());
            setup_.window.Unload();
            return false;
        }
        // A full scan that found nothing skips the tree and still goes on to the junk search.
        setup_.scanProgress.SetVisible(false);
        return true;
    }
    // This call shows its own error box, so a failure while building the tree does not end the run
    // here.
    ShowDiskProblemTree(setup_.tree, setup_.target);
    if (!WindowThere())
        return false;
    setup_.scanning.SetVisible(true);
    setup_.target.Progress().SetVisible(false);
    setup_.tree.SetVisible(true);
    setup_.scanProgress.SetVisible(false);
    return true;
}

bool Run::Search()
{
    Write(registryscan::LabelText{setup_.status, kHistoryCleaning, true});
    setup_.searching.SetVisible(true);
    // The result is not used: a search that ended early still leads to Finish as long as the
    // window is loaded.
    setup_.search.Run();
    return WindowThere();
}

void Run::Finish()
{
    setup_.searching.SetVisible(false);
    setup_.cancel.SetVisible(false);
    setup_.repair.SetVisible(true);
    setup_.showFiles.SetVisible(true);
    setup_.status.SetVisible(false);
}

}  // namespace

void StartKelmarScan(const OneClickRunSetup& setup)
{
    ui::ShowingErrorBox([&] {
        Run run(setup);
        if (run.Scan() && run.ShowResults() && run.Search())
            run.Finish();
    });
}

void ShowDiskProblemTree(ui::TreeView& tree, registryscan::ScanTarget& target)
{
    ui::ShowingErrorBox([&] {
        registryscan::LoadRegistryValues(target);
        registryscan::BuildProblemTree(tree, target, registryscan::TreeTicks::EveryRow);
    });
}

}  // namespace cleaner
