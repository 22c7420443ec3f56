/*
 * Runs the startup manager form against the machine's real Run key, where the fixture puts one
 * entry, and a product key it empties before and after. A test opens the form, finds its row,
 * changes the tick and clicks imgapply, then compares both registry places, the message boxes and
 * the error log. Entries() and the list share their row numbers, which is what lets a test find a
 * row in one and tick it in the other. The process needs the right to write below
 * HKEY_LOCAL_MACHINE.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "KeyTree.h"
#include "foundation/Settings.h"
#include "support/ErrorLog.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedRegistryValue.h"
#include "support/ScriptedDriver.h"
#include "tools/windows/StartupManagerWindow.h"

using namespace tools;

namespace {

const char kName[] = "BrindollTestEntry";
const char kCommand[] = "\"C:\\Test Files\\entry.exe\" /tray --quiet";

// The machine's Run key with one entry of the test's own, a fresh product
// key and program folder.
struct StartupManager : ::testing::Test, support::ProgramFixture {
    std::string parkedKey = foundation::ProductKeyPath() + "\\Run";
    support::ScopedRegistryValue entry{HKEY_LOCAL_MACHINE, kMachineRunKeyPath, kName};

    StartupManager()
    {
        // Clears what a run that was cut short may have left. A parked entry of the same name
        // would show as a second row and make parking fail.
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        entry.Set(kCommand);
    }
    ~StartupManager() override { support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath()); }

    // The preset text survives when the value is not there, so a missing value compares as
    // "(absent)" and not as an empty string.
    static std::string Read(HKEY root, const std::string& path)
    {
        std::string value = "(absent)";
        support::ReadString(root, path, kName, value);
        return value;
    }

    // The test entry's row in a freshly opened window.
    static int RowOfEntry(FrmStartupManager& window)
    {
        // Other programs may have entries in the machine's key, so the row is searched for by name
        // and not assumed. The result is -1 when it is missing, which callers have to check before
        // using it.
        for (int i = 0; i < static_cast<int>(window.Entries().size()); ++i)
            if (window.Entries()[i].name == kName)
                return i;
        return -1;
    }

    std::vector<std::string> Log() const
    {
        return support::ErrorLogLines(programFolder.Path());
    }
};

}  // namespace

TEST_F(StartupManager, ParksAndRestoresAnEntryWithItsArguments)
{
    {
        FrmStartupManager& window = frmstartupmanager_mod();
        int row = RowOfEntry(window);
        ASSERT_GE(row, 0);
        EXPECT_EQ(window.lvwWindowsStartupFiles.Text(row), "C:\\Test Files\\entry.exe");
        EXPECT_TRUE(window.lvwWindowsStartupFiles.Checked(row));
        // Apply is disabled on opening and becomes available with the first change of a tick.
        EXPECT_FALSE(window.imgapply.Enabled());
        window.lvwWindowsStartupFiles.UserCheck(row, false);
        EXPECT_TRUE(window.imgapply.Enabled());
        window.imgapply.UserClick();
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, "Changes has been applied");
        EXPECT_EQ(driver.Boxes()[0].caption, "Startup Changes");
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kMachineRunKeyPath), "(absent)");
        EXPECT_EQ(Read(HKEY_CURRENT_USER, parkedKey), kCommand);
        // Unloaded so that the next opening has to read the registry again; the unticked row found
        // there then comes from the parked value, not from the old form.
        window.Unload();
    }
    FrmStartupManager& window = frmstartupmanager_mod();
    int row = RowOfEntry(window);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(window.lvwWindowsStartupFiles.Checked(row));
    EXPECT_EQ(window.lvwWindowsStartupFiles.Text(row), "C:\\Test Files\\entry.exe");
    window.lvwWindowsStartupFiles.UserCheck(row, true);
    window.imgapply.UserClick();
    // Boxes add up over the whole test, so the second message is at index 1.
    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[1].text, "Changes has been applied");
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kMachineRunKeyPath), kCommand);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, parkedKey), "(absent)");
    EXPECT_TRUE(Log().empty());
}

// The Run key locked: neither parking nor moving back can change it. The
// entry stays where it was, the failure is counted, and logged as Apply's
// (parking) or as the Run key's write (moving back).
TEST_F(StartupManager, AFailedChangeIsCountedAndLoggedNotAnnounced)
{
    const struct {
        bool parkedBefore;
        const char* logText;
    } cases[] = {{false, "cmdapply_Click of frmstartupmanager"}, {true, "RegCreateKeyValue of frmstartupmanager"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logText);
        // A driver for this pass alone, so its box count starts at zero whatever the pass before
        // has shown.
        support::ScriptedDriver local;
        ::DeleteFileA((programFolder / "ErrorLogFile.txt").c_str());
        // Parks the entry with the key still unlocked, which shows a box of its own; that is why
        // two are expected below in this case. It needs the entry live at the start, and the first
        // case leaves it so because its change fails.
        if (c.parkedBefore) {
            FrmStartupManager& window = frmstartupmanager_mod();
            window.lvwWindowsStartupFiles.UserCheck(RowOfEntry(window), false);
            window.imgapply.UserClick();
            window.Unload();
            ASSERT_EQ(Read(HKEY_CURRENT_USER, parkedKey), kCommand);
        }
        FrmStartupManager& window = frmstartupmanager_mod();
        int row = RowOfEntry(window);
        ASSERT_GE(row, 0);
        // One flag serves both cases: a parked row is ticked to bring it back, a live one is
        // unticked to park it.
        window.lvwWindowsStartupFiles.UserCheck(row, c.parkedBefore);
        {
            // The lock covers the click alone and is released before the registry is read back.
            support::KeyLock lock(HKEY_LOCAL_MACHINE, kMachineRunKeyPath);
            window.imgapply.UserClick();
        }
        ASSERT_EQ(local.Boxes().size(), c.parkedBefore ? 2u : 1u);
        EXPECT_EQ(local.Boxes().back().text, "1 change(s) could not be applied.");
        EXPECT_EQ(local.Boxes().back().caption, "Startup Changes");
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kMachineRunKeyPath), c.parkedBefore ? "(absent)" : kCommand);
        EXPECT_EQ(Read(HKEY_CURRENT_USER, parkedKey), c.parkedBefore ? kCommand : "(absent)");
        auto log = Log();
        // One failure takes five lines, the last of which names where it happened. Exactly five
        // means it was logged once.
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[4], c.logText);
        // The window stays open with Apply available, so the change can be tried again.
        EXPECT_TRUE(window.imgapply.Enabled());
        window.Unload();
    }
}

TEST_F(StartupManager, AParkedEntryWhoseSectionVanishedIsReportedAndTheWindowCloses)
{
    // A setting in the section Run is a parked entry, so this shows up as an unticked row without
    // anything having been parked by the window.
    foundation::SaveSetting("Run", "BrindollGone", "C:\\Gone\\gone.exe /x");
    FrmStartupManager& window = frmstartupmanager_mod();
    int row = -1;
    for (int i = 0; i < static_cast<int>(window.Entries().size()); ++i)
        if (window.Entries()[i].name == "BrindollGone")
            row = i;
    ASSERT_GE(row, 0);
    // Removed after the listing, so the row now stands for a value that no longer exists.
    support::DeleteTree(HKEY_CURRENT_USER, parkedKey);
    window.lvwWindowsStartupFiles.UserCheck(row, true);
    window.imgapply.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "1 change(s) could not be applied.");
    // Unlike a change stopped by a locked key, this one closes the window after the message, so
    // the test does not use window again.
    EXPECT_EQ(ui::LoadedInstance<FrmStartupManager>(), nullptr);
}

// Every row ticked and no section `Run`: nothing to park or move back, and
// Apply closes the window without a message; an empty list has no row to
// close it and says the changes were applied.
TEST_F(StartupManager, AllTickedWithoutTheSectionRunClosesSilently)
{
    FrmStartupManager& window = frmstartupmanager_mod();
    ASSERT_GE(RowOfEntry(window), 0);
    for (int row = 0; row < window.lvwWindowsStartupFiles.Count(); ++row)
        ASSERT_TRUE(window.lvwWindowsStartupFiles.Checked(row));
    // Unticking and ticking again enables Apply while leaving nothing to change.
    window.lvwWindowsStartupFiles.UserCheck(RowOfEntry(window), false);
    window.lvwWindowsStartupFiles.UserCheck(RowOfEntry(window), true);
    ASSERT_TRUE(window.imgapply.Enabled());
    window.imgapply.UserClick();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(ui::LoadedInstance<FrmStartupManager>(), nullptr);
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kMachineRunKeyPath), kCommand);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, parkedKey), "(absent)");
    EXPECT_TRUE(Log().empty());

    FrmStartupManager& empty = frmstartupmanager_mod();
    empty.lvwWindowsStartupFiles.Clear();
    // Apply is disabled on opening and clearing the list changes no tick, so it has to be enabled
    // by hand.
    empty.imgapply.SetEnabled(true);
    empty.imgapply.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Changes has been applied");
    EXPECT_NE(ui::LoadedInstance<FrmStartupManager>(), nullptr);
}
