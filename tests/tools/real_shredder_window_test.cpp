#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "support/Screenshots.h"
#include "tools/windows/ShredderWindow.h"

using namespace tools;

namespace {

void Settle(HWND window)
{
    for (int i = 0; i < 20; ++i) {
        ui::Yield();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(20);
    }
    ui::Yield();
}

using RealShredderWindow = ToolsFixture;

// A real window: its list shows the rows, its bar the run's progress, and a
// shredded file is gone; the screenshot is saved for people to look at.
TEST_F(RealShredderWindow, ListAndBarOnTheScreen)
{
    driver.realWindows = true;
    FrmShredder& window = frmshredder();
    window.Show();
    ASSERT_NE(window.Hwnd(), nullptr);
    std::vector<std::string> paths = {File("one.txt"), File("two.txt")};
    window.lvwfilename.UserDropFiles(paths);
    ASSERT_NE(window.lvwfilename.Hwnd(), nullptr);
    EXPECT_EQ(SendMessageA(window.lvwfilename.Hwnd(), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_FALSE(IsWindowVisible(window.pgbshredder.Hwnd()));

    bool barShown = false;
    LRESULT barAtFirst = -1;
    driver.AtYield(1, [&] {
        barShown = IsWindowVisible(window.pgbshredder.Hwnd()) != FALSE;
        barAtFirst = SendMessageA(window.pgbshredder.Hwnd(), PBM_GETPOS, 0, 0);
        Settle(window.Hwnd());
        RECT client;
        GetClientRect(window.Hwnd(), &client);
        HDC dc = GetDC(window.Hwnd());
        std::vector<COLORREF> pixels = support::ReadPixels(dc, client);
        ReleaseDC(window.Hwnd(), dc);
        EXPECT_TRUE(support::SaveBitmap("shredder_window.bmp", client.right, client.bottom, pixels));
        EXPECT_EQ(client.right, 449);  // 6735 twips
    });
    window.imgnext.UserClick();
    EXPECT_TRUE(barShown);
    EXPECT_EQ(barAtFirst, 1);
    EXPECT_FALSE(support::Exists(paths[0]));
    EXPECT_FALSE(support::Exists(paths[1]));
    EXPECT_EQ(SendMessageA(window.lvwfilename.Hwnd(), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(window.pgbshredder.Hwnd()));
}

}  // namespace
