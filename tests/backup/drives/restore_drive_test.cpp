// The restore onto a drive whose folder another drive letter names too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackupFixture.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "support/Shortcuts.h"

using namespace backuptest;

namespace {

using RestoreOnADrive = BackupTest;

// D: and E: map one folder, and Wine gives its files by D:. A shortcut
// repaired on E: is put back there as it was, and counts as restored.
TEST_F(RestoreOnADrive, AFileOnAFolderThatTwoLettersNameComesBack)
{
    support::ScopedDrive d('D');
    support::ScopedDrive e('E', d);
    support::MakeFolder(e.Root() + "Programs");
    const std::string path = e.Root() + "Programs\\dead.lnk";
    support::SaveShortcut(path, files / "gone.exe");
    const std::string before = DumpFiles(e.Root() + "Programs");
    AddRow(FileRow(path));
    registryscan::RepairResult repaired = Repair(true);
    ASSERT_EQ(repaired.notRepaired, 0);
    ASSERT_FALSE(support::Exists(path));

    EXPECT_EQ(Restore(repaired.backupFile).Message(), "Restore completed successfully.");
    EXPECT_EQ(DumpFiles(e.Root() + "Programs"), before);
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{});
}

}  // namespace
