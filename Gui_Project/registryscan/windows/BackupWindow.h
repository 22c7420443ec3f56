// frmrestorebackup: the backup window. It lists the backups of the program
// folder (the pairs of the registry scan's, the hard-disk scan's and the
// one-click window's repairs), deletes a chosen pair, and hands a chosen BackupFile
// to the scan window, which it opens in restore mode.
#pragma once

#include "foundation/ListedFile.h"
#include "resources/Pictures.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ToolWindow.h"

namespace registryscan {

// The columns of lvwBackups.
inline constexpr int kBackupTime = 1;
inline constexpr int kBackupPath = 2;

class FrmRestoreBackup : public ui::ToolWindow {
public:
    FrmRestoreBackup();

    ui::Label lblrestorebackups{this, "lblrestorebackups", {120, 1080, 0, 0}};
    ui::ListView lvwBackups{this, "lvwBackups", {120, 1560, 6480, 3660}};
    ui::ImageButton imgdelete{this, "imgdelete", {2760, 5400, 1365, 405}, pictures::kDelete};
    ui::ImageButton imgrestore{this, "imgrestore", {4200, 5400, 2385, 420}, pictures::kRestore};
    ui::ImageButton imgexit{this, "imgexit", {6240, 300, 285, 285}, pictures::kClose};

    void Form_Load() override;
    void imgdelete_Click();
    void imgrestore_Click();
    void imgexit_Click();

private:
    // Where the program folder led as the rows were listed: Delete acts
    // only there.
    foundation::WalkStart listedIn_;
};

FrmRestoreBackup& frmrestorebackup();

// Shows the backup window modally (the main window's optimisation panel).
void OpenBackupWindow();

}  // namespace registryscan
