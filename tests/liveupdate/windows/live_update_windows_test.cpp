// The live update on a real display: its window mid-transfer and the notice
// read back from the screen; and the program itself through a whole update
// that hands over to the updater (the tests' "TQSupport.exe").
#include <gtest/gtest.h>

#include <windows.h>

#include "../LiveUpdateFixture.h"
#include "liveupdate/windows/UpdateNoticeWindow.h"
#include "resources/Pictures.h"
#include "shell/PanelTable.h"
#include "support/Processes.h"
#include "support/WindowPixels.h"
#include "ui/Colours.h"

using namespace liveupdate;
using support::HttpAnswer;
using support::WindowPixels;

namespace {

int Px(int twips)
{
    return twips / 15;
}

using LiveUpdateProgram = LiveUpdateFixture;

struct RealLiveUpdate : LiveUpdateFixture {
    RealLiveUpdate()
    {
        driver.realWindows = true;
        // The real pointer stays off the windows: only the test's moves count.
        SetCursorPos(0, 0);
    }
};

int CountColour(const WindowPixels& shown, COLORREF colour, int left, int top, int width, int height)
{
    int count = 0;
    for (int x = left; x < left + width; ++x)
        for (int y = top; y < top + height; ++y)
            count += shown.At(x, y) == colour;
    return count;
}

TEST_F(RealLiveUpdate, MidTransfer)
{
    HttpAnswer slow = HttpAnswer::Ok(std::string(4 * 1024 * 1024, 'x'));
    slow.pauseAfter = 2560 * 1024;
    Serve(slow, HttpAnswer::Ok(VersionIni("250")));
    FrmUpdateLive& window = frmupdatelive();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    window.imgdownload.UserClick();
    ASSERT_TRUE(support::PumpUntil([&] { return window.pgbFTP.Value() >= 1024 * 1024; }));
    WindowPixels shown(window.Hwnd());
    shown.Save("live-update-transfer.bmp");

    EXPECT_EQ(shown.Width(), Px(6750));
    EXPECT_EQ(shown.Height(), Px(6000));
    EXPECT_EQ(shown.DifferencesFrom(133, Px(2640), Px(2520)), 0) << "Cancel in Update's place";
    EXPECT_EQ(shown.DifferencesFrom(pictures::kClose, Px(6240), Px(300)), 0);
    // The bar is filled part of the way: its start differs from its end.
    int barTop = Px(1680) + Px(150) / 2;
    COLORREF filled = shown.At(Px(840) + 40, barTop);
    COLORREF empty = shown.At(Px(840 + 5025) - 40, barTop);
    EXPECT_NE(filled, empty);
    EXPECT_EQ(shown.At(Px(840) + Px(5025) / 4, barTop), filled);
    // "Dowloading updates..." and the bold line above the bar are drawn
    // in the label colour.
    EXPECT_GT(CountColour(shown, ui::kTextColour, Px(1350), Px(2040), 120, 14), 20);
    EXPECT_GT(CountColour(shown, ui::kTextColour, Px(840), Px(1320), 200, 14), 40);
    window.imgcancel.UserClick();
    EXPECT_FALSE(PartsLeft());
}

TEST_F(RealLiveUpdate, TheNoticeIsTopMost)
{
    FrmSignatureUpdated& notice = frmsignatureupdated();
    ASSERT_TRUE(notice.Hwnd());
    EXPECT_TRUE(IsWindowVisible(notice.Hwnd()));
    EXPECT_TRUE(GetWindowLongA(notice.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Not in the taskbar.
    EXPECT_TRUE(GetWindowLongA(notice.Hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    WindowPixels shown(notice.Hwnd());
    shown.Save("update-notice.bmp");
    EXPECT_EQ(shown.Width(), Px(6765));
    EXPECT_EQ(shown.DifferencesFrom(217, Px(3720), Px(5280)), 0);
    EXPECT_EQ(shown.DifferencesFrom(133, Px(5160), Px(5280)), 0);
    EXPECT_GT(CountColour(shown, ui::kTextColour, Px(360), Px(1920), 300, 30), 40);
}

// The deepest visible window at `point` (pixels in `top`'s client area),
// with the point in its own client area.
HWND DeepestAt(HWND top, POINT& point)
{
    HWND target = top;
    for (;;) {
        HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE);
        if (!child || child == target)
            return target;
        MapWindowPoints(target, child, &point, 1);
        target = child;
    }
}

// A left click at `point`, posted to the deepest window there as the mouse
// would send it.
void ClickAt(HWND top, POINT point)
{
    HWND target = DeepestAt(top, point);
    LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageA(target, WM_MOUSEMOVE, 0, at);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
}

// The program's visible top-level window of `width` pixels, once it comes.
HWND WaitForWindowOfWidth(DWORD processId, int width)
{
    struct Search {
        DWORD processId;
        int width;
        HWND found;
    } search{processId, width, nullptr};
    support::WaitUntil([&] {
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(parameter);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                RECT client;
                if (owner == s.processId && IsWindowVisible(window) && GetClientRect(window, &client) &&
                    client.right == s.width) {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

// brindoll.exe, with the tests' updater beside it: the user opens the live
// update from the administration panel and clicks Update; the package and
// the version file arrive, the updater starts without arguments, and the
// program has ended.
TEST_F(LiveUpdateProgram, HandsOverToTheUpdaterAndEnds)
{
    std::string copy = programFolder / "brindoll.exe";
    ASSERT_TRUE(CopyFileA(support::BuiltProgram(BRINDOLL_EXE).c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(support::BuiltProgram(TQSUPPORT_EXE).c_str(), (programFolder / kUpdater).c_str(), FALSE));
    foundation::SaveSetting("Version", "Application", "120");
    Serve(HttpAnswer::Ok(ZipPackage()), HttpAnswer::Ok(VersionIni("250")));

    support::StartedProcess app(copy);
    HWND main = WaitForWindowOfWidth(app.Id(), Px(10530));
    ASSERT_TRUE(main);
    support::Pump(300);
    POINT liveUpdateImage{Px(shell::kPanelLeft + 120) + 40, Px(1320 + 600) + 30};
    POINT at = liveUpdateImage;
    HWND underImage = DeepestAt(main, at);
    ClickAt(main, {Px(120) + 20, Px(5040) + 15});  // Administration: its panel comes up
    ASSERT_TRUE(support::WaitUntil([&] {
        POINT p = liveUpdateImage;
        return DeepestAt(main, p) != underImage;
    }));
    ClickAt(main, liveUpdateImage);
    HWND live = WaitForWindowOfWidth(app.Id(), Px(6750));
    ASSERT_TRUE(live);
    support::Pump(300);
    ClickAt(live, {Px(2640) + 30, Px(2520) + 12});  // Update

    ASSERT_TRUE(support::WaitUntil([&] { return support::Exists(programFolder / "TQSupport.ran"); }));
    EXPECT_TRUE(app.WaitForExit(20000));
    EXPECT_EQ(support::ReadFile(programFolder / "TQSupport.ran"), "");
    EXPECT_EQ(support::ReadFile(package), ZipPackage());
    EXPECT_EQ(support::ReadFile(versionFile), VersionIni("250"));
    EXPECT_EQ(Stored("Version", "Application"), "250");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{kPackagePath, kVersionPath}));
}

}  // namespace
