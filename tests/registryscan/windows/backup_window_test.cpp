// The backup window: which pairs it lists, Delete, Restore into the scan
// window's restore mode, Exit and its hover pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScanWindowFixture.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/BackupWindow.h"

using namespace registryscan;

namespace scanwindows {
namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<Names>;

// Holds exactly the six texts WriteBackup takes for one section, in the order of kProblemColumns.
const Names kRow = {"-2147483647", "Path", "C:\\gone.exe", "Application Paths", "Software\\x", "HKEY_CURRENT_USER"};

// Adds ways to show the backup window without blocking and to read its list by content, so that
// tests needn't depend on the order in which rows are filled in.
class BackupWindow : public ScanWindowTest {
protected:
    // The backup window on the screen (as its modal show leaves it).
    FrmRestoreBackup& Backups()
    {
        // Show returns at once, unlike the modal show in OpenBackupWindow, so the test body itself
        // can go on clicking. Listed and RowOf come through here too, and therefore show the
        // window again each time.
        FrmRestoreBackup& w = frmrestorebackup();
        w.Show();
        return w;
    }
    Rows Listed()
    {
        Rows rows;
        ui::ListView& list = Backups().lvwBackups;
        for (int row = 0; row < list.Count(); ++row)
            rows.push_back({list.Text(row), list.SubItem(row, 1), list.SubItem(row, 2), list.SubItem(row, 3)});
        // Sorting compares character codes: digits come before "_", and capitals before small
        // letters. Hence "BK100" precedes "BK7", then come "BK_HRD" and "BK_KEL", and the name in
        // small letters is last. Expected rows must be written in that order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Matches the name exactly, including case, and gives -1 if no row has it.
    int RowOf(const std::string& name)
    {
        ui::ListView& list = Backups().lvwBackups;
        for (int row = 0; row < list.Count(); ++row)
            if (list.Text(row) == name)
                return row;
        return -1;
    }
};

// Eight files are written and five are expected. The "_OLD" marker, the foreign name and the lone
// .zip are left out, while a hidden file and one with different letter case are kept.
TEST_F(BackupWindow, ListsEveryRepairsPairsHiddenOrNotInAnyCase)
{
    WriteBackup("Vennacor BrindollBK100.25.bkp", "17/12/2026 11:07:42", {kRow});
    WriteBackup("Vennacor BrindollBK_HRD100.25.bkp", "17/12/2026 11:08:00", {kRow});
    WriteBackup("Vennacor BrindollBK_KEL100.25.bkp", "17/12/2026 11:09:00", {kRow});
    WriteBackup("Vennacor BrindollBK_OLD100.25.bkp", "x", {kRow});
    WriteBackup("Vennacor BrindollBK7.bkp", "18/12/2026 09:00:00", {kRow}, FILE_ATTRIBUTE_HIDDEN);
    // With no sections and an empty time it is still listed, with a blank second column: the name
    // decides, not the content.
    WriteBackup("vennacor brindollbk9.BKP", "", {});
    WriteBackup("Other.bkp", "x", {kRow});
    support::WriteFile(programFolder / "Vennacor BrindollBK100.25.zip", "");
    // A leftover choice, which must be gone once the window has been shown.
    RestoreFilePath = "left from before";

    EXPECT_EQ(Listed(), (Rows{
                            {"Vennacor BrindollBK100.25.bkp", "17/12/2026 11:07:42",
                             programFolder / "Vennacor BrindollBK100.25.bkp", ""},
                            {"Vennacor BrindollBK7.bkp", "18/12/2026 09:00:00", programFolder / "Vennacor BrindollBK7.bkp",
                             ""},
                            {"Vennacor BrindollBK_HRD100.25.bkp", "17/12/2026 11:08:00",
                             programFolder / "Vennacor BrindollBK_HRD100.25.bkp", ""},
                            {"Vennacor BrindollBK_KEL100.25.bkp", "17/12/2026 11:09:00",
                             programFolder / "Vennacor BrindollBK_KEL100.25.bkp", ""},
                            {"vennacor brindollbk9.BKP", "", programFolder / "vennacor brindollbk9.BKP", ""},
                        }));
    EXPECT_EQ(RestoreFilePath, "");
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(BackupWindow, DeleteAsksThenRemovesTheFileAndItsArchiveHiddenOrNot)
{
    // The capital extension and the hidden attribute check that deletion finds the .zip partner,
    // which is hidden as well, from a name that isn't in the usual form.
    std::string upper = WriteBackup("Vennacor BrindollBK3.BKP", "t", {kRow}, FILE_ATTRIBUTE_HIDDEN);
    support::WriteFile(programFolder / "Vennacor BrindollBK3.zip", "");
    SetFileAttributesA((programFolder / "Vennacor BrindollBK3.zip").c_str(), FILE_ATTRIBUTE_HIDDEN);
    std::string kept = WriteBackup("Vennacor BrindollBK4.bkp", "t", {kRow});
    FrmRestoreBackup& w = Backups();

    // No: nothing happens.
    w.lvwBackups.UserSelect(RowOf("Vennacor BrindollBK3.BKP"));
    driver.Answer(IDNO);
    Click(w.imgdelete);
    // Asserted rather than expected, so that Boxes()[0] is not read from an empty list.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text,
              "This action will delete the selected backup file from your PC permanently. Are you sure?");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(w.lvwBackups.Count(), 2);
    EXPECT_TRUE(support::Exists(upper));

    // Yes: the pair goes, the other stays.
    driver.Answer(IDYES);
    // No new selection is made: the row chosen before the No answer must still be selected for
    // this click to delete it.
    Click(w.imgdelete);
    EXPECT_FALSE(support::Exists(upper));
    EXPECT_FALSE(support::Exists(programFolder / "Vennacor BrindollBK3.zip"));
    EXPECT_TRUE(support::Exists(kept));
    ASSERT_EQ(w.lvwBackups.Count(), 1);
    EXPECT_EQ(w.lvwBackups.Text(0), "Vennacor BrindollBK4.bkp");
    EXPECT_TRUE(LoggedTexts().empty());
}

// Both failures come after the question: each click uses up a Yes, adds one log record and leaves
// the single row in place. No further box tells the user.
TEST_F(BackupWindow, DeleteWithoutASelectionOrOfAFileThatStaysIsLoggedAndKeepsTheRow)
{
    std::string locked = WriteBackup("Vennacor BrindollBK5.bkp", "t", {kRow}, FILE_ATTRIBUTE_READONLY);
    FrmRestoreBackup& w = Backups();
    driver.Answer(IDYES);
    Click(w.imgdelete);  // nothing selected
    w.lvwBackups.UserSelect(0);
    driver.Answer(IDYES);
    // Windows refuses to delete a read-only file, which makes this deletion fail even though the
    // row is selected and the answer is Yes.
    Click(w.imgdelete);  // read-only

    EXPECT_EQ(LoggedTexts(), (Names{"cmdDeleteBackup_Click", "cmdDeleteBackup_Click"}));
    EXPECT_TRUE(support::Exists(locked));
    EXPECT_EQ(w.lvwBackups.Count(), 1);
    EXPECT_EQ(driver.Boxes().size(), 2u);  // the two questions
    // Clears the read-only mark, which would otherwise still block deletion of the file after the
    // test.
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// No answer is queued, because an empty list brings up a notice instead of the Yes/No question.
// Restore must also leave the backup window loaded and load no scan window.
TEST_F(BackupWindow, WithNothingListedDeleteAndRestoreSaySo)
{
    FrmRestoreBackup& w = Backups();
    Click(w.imgdelete);
    Click(w.imgrestore);
    ASSERT_EQ(driver.Boxes().size(), 2u);
    for (const auto& box : driver.Boxes()) {
        EXPECT_EQ(box.text, "Backup not found on your PC.");
        EXPECT_EQ(box.caption, "Vennacor Brindoll");
        EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    }
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(Loaded(), nullptr);
}

// The scan window comes up not modally, in restore mode; while it is shown
// the main window's scan images leave it alone.
TEST_F(BackupWindow, RestoreHandsTheChosenFileToTheScanWindowInRestoreMode)
{
    std::string path = WriteBackup("Vennacor BrindollBK1.bkp", "t", {kRow});
    // Runs inside the modal show that OpenBackupWindow starts below. The first Restore click must
    // leave the window open for the second, which has a selection and so closes it and lets
    // OpenBackupWindow return.
    driver.OnModal([&](ui::Form&) {
        FrmRestoreBackup& w = Backups();
        Click(w.imgrestore);  // nothing selected: logged, the window stays
        EXPECT_TRUE(w.Loaded());
        EXPECT_EQ(RestoreFilePath, "");
        w.lvwBackups.UserSelect(0);
        Click(w.imgrestore);
    });
    OpenBackupWindow();

    EXPECT_EQ(driver.ModalShows(), Names{"frmrestorebackup"});
    EXPECT_EQ(LoggedTexts(), Names{"cmdOK_Click"});
    EXPECT_EQ(ui::LoadedInstance<FrmRestoreBackup>(), nullptr);
    EXPECT_EQ(RestoreFilePath, path);
    FrmScan* scan = Loaded();
    // Stops the test here if no scan window was loaded, since the lines below dereference the
    // pointer.
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->Visible());
    EXPECT_TRUE(scan->InRestoreMode());
    EXPECT_TRUE(scan->CMDRESTORE.Visible());
    EXPECT_TRUE(scan->lvwErrors.Visible());
    EXPECT_FALSE(scan->cmdrestorenow.Visible());

    // Neither call may add a modal show, so the list keeps its one entry, and the scan images stay
    // hidden because the window is still in restore mode.
    OpenRegistryScanWindow();
    OpenHardDiskScanWindow();
    EXPECT_EQ(driver.ModalShows(), Names{"frmrestorebackup"});
    EXPECT_FALSE(scan->imgregistry.Visible());
    EXPECT_FALSE(scan->imgharddisk.Visible());

    // Closing the window ends restore mode. The next opening is therefore an ordinary modal one,
    // recorded as a second show, with the registry image visible again.
    Click(scan->imgexit);
    EXPECT_EQ(Loaded(), nullptr);
    OpenRegistryScanWindow();
    EXPECT_EQ(driver.ModalShows(), (Names{"frmrestorebackup", "frmscan"}));
    EXPECT_TRUE(Window().imgregistry.Visible());
}

TEST_F(BackupWindow, ExitForgetsTheChoice)
{
    FrmRestoreBackup& w = Backups();
    // Set after the window is up, because showing it clears the path. Set earlier, the value would
    // be gone before Exit was clicked, and the test would prove nothing about Exit.
    RestoreFilePath = "chosen";
    Click(w.imgexit);
    EXPECT_EQ(RestoreFilePath, "");
    EXPECT_EQ(ui::LoadedInstance<FrmRestoreBackup>(), nullptr);
}

// The cases share one window and run in order, each starting from the pictures the last one left.
// Delete goes from 131 to 167 under the mouse; moving to Restore puts it back to 131 and takes
// Restore from 126 to 162. Exit changes neither, so 162 and 131 carry over, and only the form
// itself brings back 126 and 131. Reordering the rows would change what Exit should show.
TEST_F(BackupWindow, DeleteAndRestoreLightUnderTheMouse)
{
    FrmRestoreBackup& w = Backups();
    struct Case {
        ui::Control* over;
        int restore, del;
    } cases[] = {
        {&w.imgdelete, 126, 167},
        {&w.imgrestore, 162, 131},
        {&w.imgexit, 162, 131},  // unchanged
        {&w, 126, 131},
    };
    for (const auto& c : cases) {
        c.over->UserMouseMove();
        EXPECT_EQ(w.imgrestore.Picture(), c.restore) << c.over->Name();
        EXPECT_EQ(w.imgdelete.Picture(), c.del) << c.over->Name();
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
}  // namespace scanwindows
