// Whatever brings the main window forward while a modal window is up (the
// tray's double-click, its menu's Minimize then Show) leaves that window in
// front and active; every window shown over the main window is owned by it
// (the shredder too, whose welcome page is gone when it opens); and the scan
// window that the backup window's Restore shows comes up in front and
// active. In real windows, read back as the user meets them: the system
// finds the window at its centre, and a real click on its close image
// reaches the handler. These run on the prefix's virtual desktop and once
// more on its plain one (shell_windows.plain_desktop).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "registryscan/windows/BackupWindow.h"
#include "registryscan/windows/ScanWindow.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/SettingsWindow.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"
#include "support/ScriptedDriver.h"
#include "support/Waiting.h"
#include "support/WindowPixels.h"
#include "tools/windows/OptimizerWindow.h"
#include "tools/windows/ShredderWindow.h"
#include "tools/windows/WelcomeWindow.h"
#include "ui/ImageButton.h"
#include "ui/ProgramEnd.h"

using namespace shell;
using support::Pump;

namespace {

BOOL WINAPI NoShell(DWORD, PNOTIFYICONDATAA)
{
    return TRUE;
}

POINT CentreOf(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT CentreOf(const ui::Control& control)
{
    RECT r = control.PixelRect();
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MapWindowPoints(control.Parent()->ChildParent(), HWND_DESKTOP, &centre, 1);
    return centre;
}

// A left click of the mouse at `point`, as the user makes it.
void ClickAt(POINT point)
{
    SetCursorPos(point.x, point.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
}

// The control of `container` (or of a container in it) called `name`.
const ui::Control* Named(const ui::Container& container, const std::string& name)
{
    for (const ui::Control* child : container.Children()) {
        if (child->Name() == name)
            return child;
        if (auto* inner = dynamic_cast<const ui::Container*>(child))
            if (const ui::Control* found = Named(*inner, name))
                return found;
    }
    return nullptr;
}

bool IsLoaded(const ui::Form* form)
{
    auto loaded = ui::LoadedForms();
    return std::find(loaded.begin(), loaded.end(), form) != loaded.end();
}

struct ModalWindows : ::testing::Test {
    support::TempFolder folder;
    foundation::ScopedProgramFolder program{folder.Path()};
    support::ScriptedDriver driver;
    ui::ScopedProgramEnd ending;
    FrmMainWindow* main = nullptr;

    ModalWindows()
    {
        support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
        // The tray answers without the shell: the icon counts as shown.
        foundation::objTray.reset();
        *foundation::objTray = foundation::clsTray(NoShell);
        driver.realWindows = true;
        SetCursorPos(0, 0);
        main = &frmmainwindow();
        main->Show();
        Pump(100);
    }
    ~ModalWindows() override { support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath()); }

    // `window` holds the input: it is owned by the main window, it is the
    // active window, the system finds it at its centre, and a click on its
    // close image `close` reaches the handler, which unloads it.
    void ExpectHoldsInput(ui::Form& window, const ui::Control& close, const std::string& what)
    {
        Pump(150);
        HWND hwnd = window.Hwnd();
        ASSERT_TRUE(hwnd) << what;
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), main->Hwnd()) << what << ": owned by the main window";
        EXPECT_EQ(GetActiveWindow(), hwnd) << what << ": active";
        EXPECT_EQ(GetAncestor(WindowFromPoint(CentreOf(hwnd)), GA_ROOT), hwnd) << what << ": in front";
        ClickAt(CentreOf(close));
        EXPECT_TRUE(support::PumpUntil([&] { return !IsLoaded(&window); }, 3000)) << what << ": the click reached it";
    }

    // The tray's menu, its first item chosen.
    void ChooseMnushow()
    {
        main->TrayMessage(WM_MOUSEMOVE);
        driver.ChooseFromMenu("mnushow");
        main->TrayMessage(foundation::kTrayRightButtonUp);
        Pump(100);
    }
};

TEST_F(ModalWindows, TheTrayBringsTheProgramBackWithTheModalWindowInFront)
{
    struct Window {
        const char* name;
        void (*open)();
    } windows[] = {
        {"options", &OpenSettingsWindow},
        {"optimizer", &tools::OpenOptimizerWindow},
    };
    struct Path {
        const char* name;
        std::function<void()> take;
    } paths[] = {
        {"double-click", [&] { main->TrayMessage(foundation::kTrayLeftDoubleClick); }},
        {"Minimize then Show",
         [&] {
             ChooseMnushow();
             EXPECT_TRUE(IsIconic(main->Hwnd())) << "minimized from the tray";
             ChooseMnushow();
             EXPECT_FALSE(IsIconic(main->Hwnd())) << "shown from the tray";
         }},
    };
    for (const auto& window : windows) {
        for (const auto& path : paths) {
            std::string what = std::string(window.name) + ", " + path.name;
            bool scripted = false;
            driver.OnModal([&](ui::Form& shown) {
                scripted = true;
                Pump(100);
                path.take();
                const ui::Control* close = Named(shown, "imgexit");
                ASSERT_TRUE(close) << what;
                ExpectHoldsInput(shown, *close, what);
            });
            window.open();
            EXPECT_TRUE(scripted) << what;
            EXPECT_TRUE(main->Enabled()) << what;
        }
    }
}

TEST_F(ModalWindows, TheShredderOpenedFromItsWelcomePageIsOwnedAndInFront)
{
    driver.OnModal([](ui::Form&) { tools::frmwelcome().imgcontinue.UserClick(); });
    bool scripted = false;
    driver.OnModal([&](ui::Form& shredder) {
        scripted = true;
        EXPECT_EQ(shredder.Name(), "frmshredder");
        ExpectHoldsInput(shredder, tools::frmshredder().imgexit, "the shredder, opened");
    });
    tools::OpenShredderWindow();
    EXPECT_TRUE(scripted);

    // Brought back from the tray, it is in front again.
    driver.OnModal([](ui::Form&) { tools::frmwelcome().imgcontinue.UserClick(); });
    driver.OnModal([&](ui::Form& shredder) {
        main->TrayMessage(foundation::kTrayLeftDoubleClick);
        ExpectHoldsInput(shredder, tools::frmshredder().imgexit, "the shredder, after the double-click");
    });
    tools::OpenShredderWindow();
}

TEST_F(ModalWindows, RestoreShowsTheScanWindowInFrontAndActive)
{
    support::WriteFile(folder / "Vennacor BrindollBK100.bkp",
                       "[Backup Info]\r\nTime=t\r\n[Restore: 1]\r\nMainKey=-2147483647\r\nKeyName=a\r\n");
    driver.OnModal([](ui::Form&) {
        registryscan::FrmRestoreBackup& backups = registryscan::frmrestorebackup();
        backups.lvwBackups.UserSelect(0);
        backups.imgrestore.UserClick();
    });
    registryscan::OpenBackupWindow();
    ASSERT_TRUE(ui::LoadedInstance<registryscan::FrmScan>());
    registryscan::FrmScan& scan = registryscan::frmscan();
    EXPECT_TRUE(scan.CMDRESTORE.Visible());
    ExpectHoldsInput(scan, scan.imgexit, "the scan window in restore mode");
}

}  // namespace
