// The scan window's Repair: confirmation, the repair of the ticked problems
// (with a backup pair when the options ask for one) and the window's end.
#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "registryscan/BackupName.h"
#include "registryscan/Repair.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/Driver.h"

namespace registryscan {

// Every failing step is passed over; the rows the repair could not repair
// are logged by it and counted in one box at its end.
void FrmScan::imgrepair_Click()
{
    using foundation::IgnoringErrors;
    const foundation::ProgramVersion& app = foundation::App();
    if (lvwErrors.Count() == 0) {
        IgnoringErrors([&] { ui::MsgBox(kNothingToRepair, MB_OK | MB_ICONINFORMATION, app.Title, Hwnd()); });
    } else {
        int answer = IDNO;
        IgnoringErrors([&] {
            answer = ui::MsgBox(app.ProductName + kRepairQuestion, MB_YESNO | MB_ICONQUESTION, app.Title, Hwnd());
        });
        if (answer != IDYES)
            return;
        IgnoringErrors([&] { imgrepair.SetEnabled(false); });
        RepairResult result;
        {
            RunningScope running(*this, Running::Repair);
            IgnoringErrors([&] {
                result = RepairProblems({
                    .problems = lvwErrors,
                    .progress = views.pgbDeletingErrors,
                    .status = lblStatusOfActionTaken,
                    // The kind of the run these results come from, never
                    // ScanType, which a Cancel empties.
                    .marker = resultKind_ == kScanTypeHardDisk ? kMarkerHardDisk : kMarkerRegistry,
                    .takeBackup = TakeBackupSetting(),
                    // Exit before the first value is removed stops the repair.
                    .stopRequested = [this] { return exitAsked_; },
                });
            });
        }
        if (!result.stopped)
            IgnoringErrors([&] { ShowRepairResult(result); });
    }
    IgnoringErrors([&] { HideActionViews(); });
    Unload();
}

}  // namespace registryscan
