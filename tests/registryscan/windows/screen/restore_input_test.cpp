// The restore's two steps in a real window: Exit clicked while a step runs
// waits for its end. The step reads or writes every row (the list's window
// shows each one read), its box is shown over the window still there, and
// the window closes afterwards.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/windows/ScanWindow.h"
#include "support/Files.h"
#include "support/ListViewTexts.h"
#include "support/PostedInput.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "ui/Pump.h"

using namespace registryscan;

namespace {

constexpr int kRows = 40;

struct RestoreInput : ::testing::Test, support::ProgramFixture {
    support::RegistrySandbox sandbox;  // under HKEY_CURRENT_USER

    RestoreInput()
    {
        StopScanning = false;
        driver.realWindows = true;
        SetCursorPos(0, 0);
    }
    ~RestoreInput() override { RestoreFilePath.clear(); }

    // A backup of kRows values of the sandbox's key "k", six keys each.
    std::string WriteBackup() const
    {
        std::string text = "[Backup Info]\r\nTime=t\r\n";
        for (int i = 1; i <= kRows; ++i) {
            const std::string row[] = {"-2147483647", "v" + std::to_string(i), "data", kApplicationPaths,
                                       sandbox / "k", "HKEY_CURRENT_USER"};
            text += "[Restore: " + std::to_string(i) + "]\r\n";
            for (int k = 0; k < 6; ++k)
                text += std::string(kProblemColumns[k]) + "=" + row[k] + "\r\n";
        }
        std::string path = programFolder / "Vennacor BrindollBK1.bkp";
        support::WriteFile(path, text);
        return path;
    }
    int ValuesBack() const
    {
        int back = 0;
        for (int i = 1; i <= kRows; ++i)
            back += RegGetValueA(HKEY_CURRENT_USER, (sandbox / "k").c_str(), ("v" + std::to_string(i)).c_str(),
                                 RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        return back;
    }
};

TEST_F(RestoreInput, ExitDuringAStepWaitsForItsEnd)
{
    RestoreFilePath = WriteBackup();
    FrmScan& w = frmscan();
    w.ShowForRestore();
    ASSERT_TRUE(w.Hwnd());

    // Step 1: every row read, then Exit.
    int yields = driver.Yields();
    support::PostClick(w, w.imgexit);
    w.CMDRESTORE.UserClick();
    ASSERT_EQ(ui::LoadedInstance<FrmScan>(), &w);
    EXPECT_EQ(driver.Yields(), yields);
    EXPECT_EQ(w.lvwErrors.Count(), kRows);
    EXPECT_TRUE(IsWindowVisible(w.Hwnd()));
    EXPECT_TRUE(w.cmdrestorenow.Visible());
    // The list's window shows every row read, in the backup's order.
    HWND list = w.lvwErrors.Hwnd();
    ASSERT_TRUE(list);
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), kRows);
    for (int row = 0; row < kRows; ++row)
        EXPECT_EQ(support::ListViewText(list, row, 1), "v" + std::to_string(row + 1));
    ui::DispatchWaiting();
    EXPECT_EQ(ui::LoadedInstance<FrmScan>(), nullptr);

    // Step 2: every row written, the box over the window, then Exit.
    FrmScan& again = frmscan();
    again.ShowForRestore();
    again.CMDRESTORE.UserClick();
    ASSERT_EQ(again.lvwErrors.Count(), kRows);
    int backAtBox = -1;
    bool overTheWindow = false;
    driver.OnBox([&](const support::RecordedBox&) {
        backAtBox = ValuesBack();
        overTheWindow = ui::LoadedInstance<FrmScan>() == &again && IsWindowVisible(again.Hwnd());
    });
    yields = driver.Yields();
    support::PostClick(again, again.imgexit);
    again.cmdrestorenow.UserClick();
    EXPECT_EQ(driver.Yields(), yields);
    EXPECT_EQ(backAtBox, kRows);
    EXPECT_TRUE(overTheWindow);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text.substr(0, driver.Boxes()[0].text.find('\r')), "Restore completed successfully.");
    EXPECT_EQ(ui::LoadedInstance<FrmScan>(), nullptr);
    ui::DispatchWaiting();
    EXPECT_EQ(driver.Boxes().size(), 1u);
}

}  // namespace
