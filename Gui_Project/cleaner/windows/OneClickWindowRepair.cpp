// The one-click window's Repair: confirmation, the repair core on the ticked
// problem rows (with a backup pair when the options ask for one), the
// deletion of the found files with its summary, and the window's end.
#include "cleaner/Deletion.h"
#include "cleaner/windows/OneClickWindow.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "registryscan/BackupName.h"
#include "registryscan/Repair.h"
#include "registryscan/ScanState.h"
#include "ui/Driver.h"

namespace cleaner {
namespace {

using namespace registryscan;

// The marker follows ScanType; when a Cancel has emptied it (the hidden
// window shown again and repaired), the pair is the one-click run's own.
const char* BackupMarker()
{
    if (ScanType == kScanTypeRegistry)
        return kMarkerRegistry;
    if (ScanType == kScanTypeHardDisk)
        return kMarkerHardDisk;
    return kMarkerKelmar;
}

}  // namespace

// Every failing step is passed over; the rows the repair could not repair
// are logged by it under this window's name and counted in one box before
// the deletion's summary.
// Exit during the repair lets the step under way finish (a stop before the
// first value is removed removes nothing) and starts none after it.
void FrmKelmar::imgrepair_Click()
{
    using foundation::IgnoringErrors;
    const foundation::ProgramVersion& app = foundation::App();
    if (lvwErrors.Count() == 0) {
        IgnoringErrors([&] { ui::MsgBox(kNothingToRepair, MB_OK | MB_ICONINFORMATION, app.Title, Hwnd()); });
        IgnoringErrors([&] { DeleteFoundFiles(found, lbltotalmemory, Hwnd()); });
    } else {
        int answer = IDNO;
        IgnoringErrors([&] {
            answer = ui::MsgBox(app.ProductName + kRepairQuestion, MB_YESNO | MB_ICONQUESTION, app.Title, Hwnd());
        });
        if (answer != IDYES)
            return;
        IgnoringErrors([&] { imgrepair.SetEnabled(false); });
        RepairResult result;
        IgnoringErrors([&] {
            result = RepairProblems({
                .problems = lvwErrors,
                .progress = views.pgbDeletingErrors,
                .status = lblStatusOfActionTaken,
                .marker = BackupMarker(),
                .takeBackup = TakeBackupSetting(),
                .stopRequested = [this] { return closing_; },
                .logText = "imgrepair_Click of frmkelmar",
            });
        });
        for (ui::Control* view : std::initializer_list<ui::Control*>{&views.lvwResultProgress, &lblStatusOfActionTaken,
                                                                     &views.pgbDeletingErrors, &views.PgbScanning})
            IgnoringErrors([&] { view->SetVisible(false); });
        if (!result.stopped)
            IgnoringErrors([&] { ShowRepairResult(result); });
        if (!closing_)
            IgnoringErrors([&] { DeleteFoundFiles(found, lbltotalmemory, Hwnd()); });
    }
    for (ui::Control* view : std::initializer_list<ui::Control*>{&views.lvwResultProgress, &lblStatusOfActionTaken,
                                                                 &views.PgbScanning, &views.picScanning})
        IgnoringErrors([&] { view->SetVisible(false); });
    Unload();
}

}  // namespace cleaner
