/*
 * Lists the program folder's backups in a modal window and lets the user delete one or pass it on
 * to be restored. Form_Load fills the rows and records where the folder led, which the delete
 * handler later hands to DeleteBackupPair. The choice travels to the scan window through
 * RestoreFilePath: loading and Exit clear it, and only Restore sets it, just before this window
 * unloads and the scan window is shown.
 */
#include "registryscan/windows/BackupWindow.h"

#include <string>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramVersion.h"
#include "registryscan/BackupList.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace registryscan {
namespace {

constexpr char kNoBackup[] = "Backup not found on your PC.";
constexpr char kDeleteQuestion[] =
    "This action will delete the selected backup file from your PC permanently. Are you sure?";

// The selected row; with none, the use of the selection fails as it does
// on an unset object.
int SelectedRow(const ui::ListView& list)
{
    // A negative index means that no row is selected. Raising here stops the calling handler
    // before it deletes, removes or unloads anything.
    int row = list.SelectedIndex();
    if (row < 0)
        foundation::Raise(91, "Object variable or With block variable not set");
    return row;
}

}  // namespace

FrmRestoreBackup& frmrestorebackup()
{
    return ui::Instance<FrmRestoreBackup>();
}

void OpenBackupWindow()
{
    frmrestorebackup().ShowModal();
}

FrmRestoreBackup::FrmRestoreBackup() : ToolWindow("frmrestorebackup", 6750, 6015)
{
    SetShowInTaskbar(false);
    SetFont({"Tahoma", 8.25});
    SetPicture(pictures::kBackupBackground);

    lblrestorebackups.SetCaption("Restore Backups");
    lblrestorebackups.SetFont({"Tahoma", 11.25, true});
    lblrestorebackups.SetForeColor(ui::kTextColour);
    lblrestorebackups.SetBackStyle(ui::BackStyle::Transparent);
    lblrestorebackups.SetAutoSize(true);

    // The order matters: SubItem counts these columns from 0, so kBackupPath, 2, reads "Backup
    // Path". Moving a column means changing the constants in the header and the order of the texts
    // in Form_Load.
    lvwBackups.AddColumn("Backup Name", 2700);
    lvwBackups.AddColumn("Date & Time", 1800);
    lvwBackups.AddColumn("Backup Path", 3600);
    lvwBackups.AddColumn("DT", 600);
    lvwBackups.SetFullRowSelect(true);

    On(imgdelete.Click, &FrmRestoreBackup::imgdelete_Click);
    On(imgrestore.Click, &FrmRestoreBackup::imgrestore_Click);
    On(imgexit.Click, &FrmRestoreBackup::imgexit_Click);
    imgexit.MouseMove = [this](const ui::MouseArgs&) { SetMousePointer(ui::kPointerCustom); };
    Hovering({&imgrestore, &imgdelete});
}

void FrmRestoreBackup::Form_Load()
{
    ui::ShowingErrorBox([&] {
        RestoreFilePath.clear();
        ui::BulkFill filling(lvwBackups);
        // Recorded before the listing and kept as long as its rows, so that a later delete is tied
        // to the folder as it was at this point.
        listedIn_ = foundation::StartWalk(foundation::ProgramFolder() + "\\");
        for (const ListedBackup& backup : ListBackups(foundation::ProgramFolder()))
            lvwBackups.AddRow({backup.name, backup.time, backup.path});
    });
}

void FrmRestoreBackup::imgdelete_Click()
{
    foundation::LoggingErrors("cmdDeleteBackup_Click", [&] {
        const std::string& product = foundation::App().ProductName;
        if (lvwBackups.Count() == 0) {
            ui::MsgBox(kNoBackup, MB_OK | MB_ICONINFORMATION, product, Hwnd());
            return;
        }
        if (ui::MsgBox(kDeleteQuestion, MB_YESNO | MB_ICONQUESTION, product, Hwnd()) != IDYES)
            return;
        // The selection is looked up only after the user has agreed, so a click with no row
        // selected still asks the question first and then fails into the log.
        int row = SelectedRow(lvwBackups);
        // The row goes last: if the deletion raises an error, the backup stays in the list.
        DeleteBackupPair(lvwBackups.SubItem(row, kBackupPath), listedIn_);
        lvwBackups.Remove(row);
    });
}

void FrmRestoreBackup::imgrestore_Click()
{
    foundation::LoggingErrors("cmdOK_Click", [&] {
        if (lvwBackups.Count() == 0) {
            ui::MsgBox(kNoBackup, MB_OK | MB_ICONINFORMATION, foundation::App().ProductName, Hwnd());
            return;
        }
        // The path is read before Unload because the list belongs to this window. With no row
        // selected the error leaves RestoreFilePath unchanged and the window open.
        RestoreFilePath = lvwBackups.SubItem(SelectedRow(lvwBackups), kBackupPath);
        Unload();
        frmscan().ShowForRestore();
    });
}

void FrmRestoreBackup::imgexit_Click()
{
    ui::ShowingErrorBox([&] {
        RestoreFilePath.clear();
        Unload();
    });
}

}  // namespace registryscan
