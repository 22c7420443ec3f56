// The main, options and about windows on a real display, read back at the
// places their controls have (twips / 15); and the program itself, ended
// for real through its close image and the exit question.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "resources/Pictures.h"
#include "shell/windows/AboutWindow.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/SettingsWindow.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/WindowPixels.h"
#include "ui/Colours.h"
#include "ui/Driver.h"
#include "ui/ProgramEnd.h"

using namespace shell;
using support::Pump;
using support::WindowPixels;

namespace {

int Px(int twips)
{
    return twips / 15;
}

struct RealWindows : ::testing::Test, support::ProgramFixture {
    ui::ScopedProgramEnd ending;

    RealWindows()
    {
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        foundation::objTray.reset();
        driver.realWindows = true;
        // The real pointer stays off the windows: only the test's moves count.
        SetCursorPos(0, 0);
    }
    ~RealWindows() override
    {
        if (auto* main = ui::LoadedInstance<FrmMainWindow>())
            foundation::objTray->RemoveIcon(main->Hwnd());
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
    }
};

TEST_F(RealWindows, MainWindowWithAPanelOpenAndAnImageLit)
{
    FrmMainWindow& window = frmmainwindow();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    window.ImageOf(imgadmincontrol).UserMouseMove();
    window.ImageOf(imgadmincontrol).UserClick();
    window.ImageOf(imgchangesettings).UserMouseMove();
    WindowPixels shown(window.Hwnd());
    shown.Save("main-window.bmp");

    EXPECT_EQ(shown.Width(), Px(10530));
    EXPECT_EQ(shown.Height(), Px(6780));
    struct Place {
        const char* what;
        int id, left, top;
        int fromX = 0;
    } places[] = {
        {"imgadmincontrol lit", 140, Px(120), Px(5040)},
        {"imhcustomizeanalyse normal", 101, Px(120), Px(1440)},
        {"imghelp normal", 106, Px(120), Px(5760)},
        // It starts left of its panel, which cuts it off there.
        {"imgchangesettings lit", 151, Px(kPanelLeft - 120), Px(1320 + 2040), Px(kPanelLeft)},
        {"imgliveupdate normal", 114, Px(kPanelLeft + 120), Px(1320 + 600)},
        {"imgminimize", pictures::kMinimize, Px(9600), Px(240)},
        {"imgexit", pictures::kClose, Px(9960), Px(240)},
    };
    for (const auto& p : places)
        EXPECT_EQ(shown.DifferencesFrom(p.id, p.left, p.top, p.fromX), 0) << p.what;
    // The open panel's own background, below its images.
    EXPECT_EQ(shown.At(Px(kPanelLeft + 6000), Px(1320 + 4500)), ui::kBackColour);
    EXPECT_EQ(shown.At(Px(kPanelLeft + 200), Px(1320 + 4000)), ui::kBackColour);
}

TEST_F(RealWindows, AnyMouseButtonOnTheBackgroundDragsButNotOnAPanel)
{
    FrmMainWindow& window = frmmainwindow();
    window.Show();
    window.ImageOf(imgcleanrepair).UserClick();
    FrmSettings& options = frmsettings();
    options.Show();
    FrmAbout& about = frmabout();
    about.Show();
    struct Case {
        const char* what;
        HWND surface;
        bool drags;
    } cases[] = {
        {"picmain", window.picmain.Hwnd(), true},
        {"an open panel", window.PanelFrame(PanelId::fracleanup).Hwnd(), false},
        {"the options window", options.Hwnd(), true},
        {"the about window", about.Hwnd(), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.surface) << c.what;
        for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
            int before = driver.Drags();
            SendMessageA(c.surface, press, 0, MAKELPARAM(4, 4));
            SendMessageA(c.surface, press + 1, 0, MAKELPARAM(4, 4));
            EXPECT_EQ(driver.Drags() - before, c.drags ? 1 : 0) << c.what << " " << press;
        }
    }
}

TEST_F(RealWindows, OptionsWindow)
{
    FrmSettings& window = frmsettings();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    WindowPixels shown(window.Hwnd());
    shown.Save("options-window.bmp");
    EXPECT_EQ(shown.Width(), Px(6735));
    EXPECT_EQ(shown.Height(), Px(6015));
    EXPECT_EQ(shown.DifferencesFrom(121, Px(5160), Px(5400)), 0);
    EXPECT_EQ(shown.DifferencesFrom(pictures::kClose, Px(6240), Px(300)), 0);
    // The frame around the boxes, right of the shortest box.
    EXPECT_EQ(shown.At(Px(1200 + 4200), Px(1920 + 2000)), ui::kBackColour);
}

// Tab and Shift+Tab, taken from the queue by the program's pump, move the
// focus among the boxes of the options window (inside their frame), round
// from the last to the first.
TEST_F(RealWindows, TabMovesTheFocusInTheOptionsWindow)
{
    FrmSettings& window = frmsettings();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    SetForegroundWindow(window.Hwnd());
    SetActiveWindow(window.Hwnd());
    SetFocus(window.chkTakeBackup.Hwnd());
    ASSERT_EQ(GetFocus(), window.chkTakeBackup.Hwnd());

    auto press = [&](bool shift) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        PostMessageA(GetFocus(), WM_KEYUP, VK_TAB, 0xC0000001);
        ui::Yield();
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    };
    struct Step {
        bool shift;
        ui::CheckBox& focused;
    } steps[] = {
        {false, window.chkRunAtStartup},
        {false, window.chkMinimizeToSysTray},
        {false, window.chkBlockIPAds},
        {false, window.chkTakeBackup},
        {true, window.chkBlockIPAds},
        {true, window.chkMinimizeToSysTray},
    };
    for (const auto& step : steps) {
        press(step.shift);
        EXPECT_EQ(GetFocus(), step.focused.Hwnd()) << step.focused.Name() << (step.shift ? " after Shift+Tab" : " after Tab");
    }
}

TEST_F(RealWindows, AboutWindow)
{
    FrmAbout& window = frmabout();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    WindowPixels shown(window.Hwnd());
    shown.Save("about-window.bmp");
    EXPECT_EQ(shown.Width(), Px(6750));
    EXPECT_EQ(shown.DifferencesFrom(pictures::kLogo, Px(240), Px(960)), 0);
    EXPECT_EQ(shown.DifferencesFrom(pictures::kAboutClose, Px(6240), Px(240)), 0);
    // Some of the version text is drawn in the label colour.
    int text = 0;
    for (int x = Px(3330); x < Px(3330) + 80; ++x)
        for (int y = Px(1200); y < Px(1200) + 12; ++y)
            text += shown.At(x, y) == ui::kTextColour;
    EXPECT_GT(text, 10);
    // The copyright, right-aligned, ends inside the window.
    EXPECT_LE(window.lblCopyRight.Left() + window.lblCopyRight.Width(), window.Width());
}

// "Minimize into my system tray  at Start-up": the window comes up minimized,
// and the tray menu's "Show" brings it back.
TEST_F(RealWindows, MainWindowMinimizedAtStartUp)
{
    foundation::SaveSetting("Options", "chkMinimizeToSysTray", "True");
    FrmMainWindow& window = frmmainwindow();
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    Pump(100);
    EXPECT_TRUE(IsIconic(window.Hwnd()));
    char title[64] = {};
    GetWindowTextA(window.Hwnd(), title, sizeof title);
    EXPECT_STREQ(title, "Vennacor Brindoll");
    window.TrayMessage(WM_MOUSEMOVE);
    driver.ChooseFromMenu("mnushow");
    window.TrayMessage(foundation::kTrayRightButtonUp);
    Pump(100);
    EXPECT_FALSE(IsIconic(window.Hwnd()));
    EXPECT_TRUE(IsWindowVisible(window.Hwnd()));
}

// The window's own icon and the tray icon come once the window has been
// painted: the first look at it waits for neither. Minimized at start-up, it
// is not painted first: both icons come in the load, before the window is
// minimized (minimized with no icon in the tray, Wine leaves it on the
// desktop as a black box).
struct TrayCall {
    DWORD command;
    NOTIFYICONDATAA record;
    bool windowOnScreen;  // shown, and nothing of it waiting to be painted
    bool iconic;
};
std::vector<TrayCall> trayCalls;

BOOL WINAPI RecordTrayCall(DWORD command, PNOTIFYICONDATAA record)
{
    HWND main = record->hWnd;
    HWND picture = GetWindow(main, GW_CHILD);
    bool painted = !GetUpdateRect(main, nullptr, FALSE) && !(picture && GetUpdateRect(picture, nullptr, FALSE));
    trayCalls.push_back({command, *record, IsWindowVisible(main) && painted, IsIconic(main) != FALSE});
    return TRUE;
}

TEST_F(RealWindows, TheIconsComeOnceTheWindowIsPainted)
{
    for (bool minimized : {false, true}) {
        support::ScriptedDriver local;
        local.realWindows = true;
        foundation::SaveSetting("Options", "chkMinimizeToSysTray", minimized ? "True" : "False");
        trayCalls.clear();
        foundation::objTray.reset();
        *foundation::objTray = foundation::clsTray(RecordTrayCall);
        FrmMainWindow& window = frmmainwindow();
        window.Show();
        ASSERT_TRUE(window.Hwnd());
        EXPECT_EQ(trayCalls.empty(), !minimized);
        EXPECT_EQ(SendMessageA(window.Hwnd(), WM_GETICON, ICON_BIG, 0) != 0, minimized);
        Pump(100);
        EXPECT_EQ(IsIconic(window.Hwnd()), minimized);
        HICON icon = reinterpret_cast<HICON>(SendMessageA(window.Hwnd(), WM_GETICON, ICON_BIG, 0));
        EXPECT_TRUE(icon) << minimized;
        EXPECT_TRUE(foundation::objTray->bRunningInTray) << minimized;
        ASSERT_EQ(trayCalls.size(), 2u) << minimized;
        EXPECT_EQ(trayCalls[0].command, DWORD(NIM_ADD)) << minimized;
        EXPECT_EQ(trayCalls[0].record.hIcon, icon) << minimized;
        EXPECT_EQ(trayCalls[0].windowOnScreen, !minimized);
        EXPECT_FALSE(trayCalls[0].iconic) << minimized;
        EXPECT_EQ(trayCalls[1].command, DWORD(NIM_MODIFY)) << minimized;
        EXPECT_STREQ(trayCalls[1].record.szTip, foundation::NameAndVersion(foundation::App()).c_str()) << minimized;
    }
}

// The program itself: the close image asks, Yes in the real box ends it.
TEST(Program, CloseImageAndYesEndTheProgram)
{
    support::TempFolder folder;
    std::string copy = folder / "brindoll.exe";
    ASSERT_TRUE(CopyFileA(support::BuiltProgram(BRINDOLL_EXE).c_str(), copy.c_str(), FALSE));
    support::StartedProcess app(copy);
    HWND main = support::WaitForWindow("BrindollSurface", "", app.Id());
    ASSERT_TRUE(main);
    Pump(300);
    // The close image lies on picmain, a window of its own.
    POINT point{Px(9960) + 9, Px(240) + 9};
    HWND surface = ChildWindowFromPointEx(main, point, CWP_SKIPINVISIBLE);
    ASSERT_TRUE(surface);
    MapWindowPoints(main, surface, &point, 1);
    LPARAM at = MAKELPARAM(point.x, point.y);
    PostMessageA(surface, WM_MOUSEMOVE, 0, at);
    PostMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(surface, WM_LBUTTONUP, 0, at);
    HWND box = support::WaitForWindow("#32770", "Exit", app.Id());
    ASSERT_TRUE(box);
    EXPECT_TRUE(support::Exists(folder / "Private Bin\\Hidenfiles.dat"));
    SendMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    EXPECT_TRUE(app.WaitForExit(10000));
}

}  // namespace
