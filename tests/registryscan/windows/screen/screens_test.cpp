// The scan window's problem tree and the backup window's list on a real
// display, read back at the places their controls have (twips / 15). The
// screenshots are kept as scan-window-tree.bmp and backup-window.bmp in the
// test's working folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/windows/BackupWindow.h"
#include "registryscan/windows/ScanWindow.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/Shortcuts.h"
#include "support/WindowPixels.h"

using namespace registryscan;
using support::WindowPixels;

namespace {

int Px(int twips)
{
    return twips / 15;
}

struct Screens : ::testing::Test, support::ProgramFixture {
    support::TempFolder missing;

    Screens()
    {
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        StopScanning = false;
        driver.realWindows = true;
        SetCursorPos(0, 0);
    }
    ~Screens() override { support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath()); }
};

TEST_F(Screens, TheScanWindowShowsTheProblemTreeWithItsCountAndRepair)
{
    support::ScopedDrive d('D');
    for (const char* name : {"one.lnk", "two.lnk", "three.lnk"})
        support::SaveShortcut(d.Root() + name, missing / "gone.exe");
    bool read = false;
    driver.OnModal([&](ui::Form&) {
        FrmScan& w = frmscan();
        ASSERT_TRUE(w.Hwnd());
        // Only D: (the prefix's C: is not this test's).
        driver.AtYield(1, [&] {
            for (int row = 0; row < w.lvwRegistryvaluesScan.Count(); ++row)
                w.lvwRegistryvaluesScan.SetChecked(row, w.lvwRegistryvaluesScan.Text(row) != DriveSectionName('C'));
        });
        w.imgharddisk.UserClick();
        ASSERT_EQ(w.views.TreeView1.Roots().size(), 1u);
        w.views.TreeView1.SetExpanded(w.views.TreeView1.Roots()[0], true);
        WindowPixels shown(w.Hwnd());
        shown.Save("scan-window-tree.bmp");
        read = true;

        EXPECT_EQ(shown.Width(), Px(6750));
        EXPECT_EQ(shown.Height(), Px(6000));
        // Repair, its lowest rows under framain as the frame lies over it.
        EXPECT_EQ(shown.DifferencesFrom(124, Px(5160), Px(840), 0, Px(1200)), 0);
        EXPECT_EQ(shown.DifferencesFrom(pictures::kClose, Px(6240), Px(300)), 0);
        // The tree inside picScanning inside framain: the root and its three
        // shortcuts, each a line of text on the tree's white.
        int left = Px(120 + 120), top = Px(1200 + 600);
        EXPECT_EQ(shown.At(left + 400, top + 200), RGB(255, 255, 255));
        EXPECT_EQ(shown.TextLines(left + 40, top + 2, Px(6255) - 60, Px(3735) - 4), 4);
        // "System Problems: 3" in its own colour.
        EXPECT_GT(shown.Count(RGB(255, 255, 192), Px(240), Px(5640), 150, 16), 20);
        // The frame's red around the tree.
        EXPECT_EQ(shown.At(Px(120) + 3, Px(1200) + 3), RGB(189, 56, 0));
    });
    OpenHardDiskScanWindow();
    EXPECT_TRUE(read);
}

// The status line that names each value a restore writes back stays within
// the window, however long the key's path: its text stops before the
// window's right edge. The screenshot is kept as restore-status.bmp.
TEST_F(Screens, TheRestoresStatusLineStaysInsideTheWindow)
{
    FrmScan& w = frmscan();
    w.ShowForRestore();
    ASSERT_TRUE(w.Hwnd());
    w.lblStatusOfActionTaken.SetCaption(
        "Restoring: HKEY_CURRENT_USER-Software\\Vennacor Test Vendor\\A Rather Long Product Name\\Settings\\Paths"
        " - InstallLocation - C:\\Program Files\\Vennacor Test Vendor\\A Rather Long Product Name\\bin");
    w.lblStatusOfActionTaken.SetVisible(true);
    WindowPixels shown(w.Hwnd());
    shown.Save("restore-status.bmp");
    const COLORREF statusColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    RECT r = w.lblStatusOfActionTaken.PixelRect();
    // The line is there, and nothing of it in the window's last 15 pixels.
    EXPECT_GT(shown.Count(statusColour, r.left, r.top, 200, r.bottom - r.top), 20);
    EXPECT_EQ(shown.Count(statusColour, shown.Width() - 15, r.top, 15, r.bottom - r.top), 0);
    EXPECT_LE(r.right, shown.Width() - 15);
    EXPECT_LE(r.bottom, shown.Height());
}

TEST_F(Screens, TheBackupWindowListsItsPairsWithDeleteAndRestore)
{
    for (const char* name : {"Vennacor BrindollBK100.25.bkp", "Vennacor BrindollBK200.5.bkp"})
        support::WriteFile(programFolder / name, "[Backup Info]\r\nTime=17/12/2026 11:07:42\r\n");
    bool read = false;
    driver.OnModal([&](ui::Form&) {
        FrmRestoreBackup& w = frmrestorebackup();
        ASSERT_TRUE(w.Hwnd());
        w.imgrestore.UserMouseMove();
        WindowPixels shown(w.Hwnd());
        shown.Save("backup-window.bmp");
        read = true;

        EXPECT_EQ(shown.Width(), Px(6750));
        EXPECT_EQ(shown.Height(), Px(6015));
        EXPECT_EQ(shown.DifferencesFrom(131, Px(2760), Px(5400)), 0);  // Delete
        EXPECT_EQ(shown.DifferencesFrom(162, Px(4200), Px(5400)), 0);  // Restore, lit
        EXPECT_EQ(shown.DifferencesFrom(pictures::kClose, Px(6240), Px(300)), 0);
        // "Restore Backups" in the label colour on the background picture.
        EXPECT_GT(shown.Count(RGB(255, 215, 132), Px(120), Px(1080), 150, 22), 30);
        // The column headers and the two rows (above the scroll bar).
        EXPECT_EQ(shown.TextLines(Px(120) + 4, Px(1560) + 2, Px(6480) - 8, Px(3660) - 40), 3);
    });
    OpenBackupWindow();
    EXPECT_TRUE(read);
}

}  // namespace
