/*
 * Shows the startup manager as a real window with one live and one parked entry, then asks the
 * Windows list control itself for its rows, checks and text. It covers what the tests without a
 * window cannot: that the form's state reaches the screen control.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "foundation/Settings.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedRegistryValue.h"
#include "support/WindowPixels.h"
#include "tools/windows/StartupManagerWindow.h"

using namespace tools;

namespace {

const char kLive[] = "BrindollShownLive";
const char kLiveCommand[] = "C:\\Shown\\live.exe /tray";

}  // namespace

// A program folder of the test's own; the product key is removed after,
// however the test ends.
struct StartupManagerShown : ::testing::Test, support::ProgramFixture {
    ~StartupManagerShown() override { support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath()); }
};

TEST_F(StartupManagerShown, TickedAndParkedRowsInARealWindow)
{
    support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
    support::ScopedRegistryValue liveEntry(HKEY_LOCAL_MACHINE, kMachineRunKeyPath, kLive);
    ASSERT_TRUE(liveEntry.Set(kLiveCommand));
    foundation::SaveSetting("Run", "BrindollShownParked", "C:\\Shown\\parked.exe /q");
    // Has to be set before Show, or there would be no window handles to query.
    driver.realWindows = true;
    FrmStartupManager& window = frmstartupmanager_mod();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    HWND list = window.lvwWindowsStartupFiles.Hwnd();
    ASSERT_TRUE(list);
    // Lets the window handle its messages and paint before it is read and captured.
    support::Pump(300);
    int live = -1, parked = -1;
    for (int i = 0; i < static_cast<int>(window.Entries().size()); ++i) {
        if (window.Entries()[i].name == kLive)
            live = i;
        if (window.Entries()[i].name == "BrindollShownParked")
            parked = i;
    }
    ASSERT_GE(live, 0);
    ASSERT_GE(parked, 0);
    EXPECT_EQ(ListView_GetItemCount(list), static_cast<int>(window.Entries().size()));
    EXPECT_TRUE(ListView_GetCheckState(list, live));
    EXPECT_FALSE(ListView_GetCheckState(list, parked));
    char text[MAX_PATH] = "";
    ListView_GetItemText(list, parked, 0, text, sizeof text);
    EXPECT_STREQ(text, "C:\\Shown\\parked.exe");

    support::WindowPixels shown(window.Hwnd());
    // Fifteen form units make one pixel, so 6750 by 6000 is 450 by 400 pixels.
    EXPECT_EQ(shown.Width(), 6750 / 15);
    EXPECT_EQ(shown.Height(), 6000 / 15);
    shown.Save("startup-manager-window.bmp");
    window.Unload();
}
