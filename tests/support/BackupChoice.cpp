/*
 * Registers the choice with the driver before opening the backup window, because the callback has
 * to be in place when that window is shown modally.
 */
#include "support/BackupChoice.h"

#include <gtest/gtest.h>

#include "registryscan/windows/BackupWindow.h"

namespace support {

void ChooseTheOneListedBackup(ScriptedDriver& driver)
{
    driver.OnModal([](ui::Form&) {
        registryscan::FrmRestoreBackup& backups = registryscan::frmrestorebackup();
        ASSERT_EQ(backups.lvwBackups.Count(), 1);
        backups.lvwBackups.UserSelect(0);
        ASSERT_TRUE(backups.imgrestore.ShownOnScreen());
        backups.imgrestore.UserClick();
    });
    registryscan::OpenBackupWindow();
}

}  // namespace support
