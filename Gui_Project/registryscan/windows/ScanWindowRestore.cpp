// The scan window in restore mode: reading a backup back into the problem
// table (CMDRESTORE) and writing it back (cmdrestorenow).
#include <string>

#include "foundation/ProgramVersion.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace registryscan {

// Each hand-over starts the restore afresh: nothing of a backup read
// before stays to be written back.
void FrmScan::ShowForRestore()
{
    restoreMode_ = true;
    lvwErrors.Clear();
    views.TreeView1.Clear();
    backup_.reset();
    lblterrors.SetCaption("");
    cmdrestorenow.SetVisible(false);
    views.framain.SetVisible(true);
    views.picScanning.SetVisible(true);
    lvwErrors.SetVisible(true);
    CMDRESTORE.SetVisible(true);
    Show();
}

void FrmScan::CMDRESTORE_Click()
{
    if (RestoreFilePath.empty())
        return;
    ui::ShowingErrorBox([&] {
        cmdrestorenow.SetEnabled(true);
        CMDRESTORE.SetVisible(false);
        views.picScanning.SetVisible(false);
        lblTotalErrors.SetVisible(false);
        backup_.reset();
        backup_ = LoadBackup(RestoreFilePath, lvwErrors);
        if (lvwErrors.Count() > 0) {
            ShowProblemTree("Restore");
            views.framain.SetVisible(false);
            lblterrors.SetCaption(kSystemProblems + std::to_string(lvwErrors.Count()) +
                                  ",  Click Restore Now to Restore");
            cmdrestorenow.SetVisible(true);
        } else {
            ui::MsgBox("No record has been found in the restore file " + RestoreFilePath + ".",
                       MB_OK | MB_ICONINFORMATION, foundation::App().ProductName, Hwnd());
        }
    });
}

// Registry values first, then the archive; one box says how it went, and
// the window goes only once this handler has returned.
void FrmScan::cmdrestorenow_Click()
{
    bool ended = false;
    ui::ShowingErrorBox([&] {
        const std::string& product = foundation::App().ProductName;
        cmdrestorenow.SetEnabled(false);
        if (lvwErrors.Count() == 0 || !backup_) {
            ui::MsgBox("No item found to restore.", MB_OK | MB_ICONINFORMATION, product, Hwnd());
            return;
        }
        lblStatusOfActionTaken.SetVisible(true);
        RestoreResult result = RestoreBackup({.backup = *backup_, .status = lblStatusOfActionTaken});
        ui::MsgBox(result.Message(), MB_OK | (result.notRestored == 0 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION),
                   product, Hwnd());
        HideActionViews();
        cmdrestorenow.SetVisible(false);
        ended = true;
    });
    if (ended)
        Unload();
}

}  // namespace registryscan
