#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "support/PostedInput.h"
#include "ui/Pump.h"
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
// shredded file is gone; the screenshot, taken behind the run's box, is
// saved for people to look at.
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
    // The method drop-down shows the window's font, not the system's bold one.
    LOGFONTA shown{};
    auto font = reinterpret_cast<HFONT>(SendMessageA(window.cbodestructionmethod.Hwnd(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(GetObjectA(font, sizeof shown, &shown));
    EXPECT_STREQ(shown.lfFaceName, "Tahoma");
    EXPECT_EQ(shown.lfHeight, -11);  // 8.25 points
    EXPECT_EQ(shown.lfWeight, FW_NORMAL);

    bool barShown = false;
    LRESULT barAtBox = -1;
    driver.OnBox([&](const support::RecordedBox&) {
        barShown = IsWindowVisible(window.pgbshredder.Hwnd()) != FALSE;
        barAtBox = SendMessageA(window.pgbshredder.Hwnd(), PBM_GETPOS, 0, 0);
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
    EXPECT_EQ(barAtBox, 2);
    EXPECT_FALSE(support::Exists(paths[0]));
    EXPECT_FALSE(support::Exists(paths[1]));
    EXPECT_EQ(SendMessageA(window.lvwfilename.Hwnd(), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(window.pgbshredder.Hwnd()));
}

// A drop on the list or a click on Remove that comes while a run goes on
// waits for its end: every row is shredded, the box is shown once, and the
// input is handled afterwards.
TEST_F(RealShredderWindow, InputDuringARunWaitsForItsEnd)
{
    driver.realWindows = true;
    const std::string late = File("late.txt");
    struct Case {
        const char* name;
        void (*post)(FrmShredder&, const std::string& late);
        std::vector<std::string> listedAfter;
    } cases[] = {
        {"drop", [](FrmShredder& w, const std::string& path) { support::PostDrop(w.lvwfilename.Hwnd(), {path}); },
         {late}},
        {"Remove", [](FrmShredder& w, const std::string&) { support::PostClick(w, w.imgremove); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmShredder& window = frmshredder();
        window.Show();
        ASSERT_NE(window.Hwnd(), nullptr);
        Settle(window.Hwnd());
        std::vector<std::string> paths = {File("1.txt"), File("2.txt"), File("3.txt")};
        window.lvwfilename.UserDropFiles(paths);
        size_t boxes = driver.Boxes().size();
        int yields = driver.Yields();
        c.post(window, late);

        window.imgnext.UserClick();

        EXPECT_EQ(driver.Yields(), yields);
        for (const auto& path : paths)
            EXPECT_FALSE(support::Exists(path)) << path;
        ASSERT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_EQ(driver.Boxes().back().text, "Selected File(s) has been Shredded");
        EXPECT_EQ(window.lvwfilename.Count(), 0);
        ui::DispatchWaiting();
        std::vector<std::string> listed;
        for (int row = 0; row < window.lvwfilename.Count(); ++row)
            listed.push_back(window.lvwfilename.Text(row));
        EXPECT_EQ(listed, c.listedAfter);
        EXPECT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_TRUE(support::Exists(late));
        window.Unload();
    }
}

}  // namespace
