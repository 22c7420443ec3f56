// Whatever brings the main window forward while a modal window is up (the
// tray's double-click, its menu's Minimize then Show) leaves that window in
// front and active; every window shown over the main window is owned by it
// (the shredder too, whose welcome page is gone when it opens); and the scan
// window that the backup window's Restore shows comes up in front and
// active. In real windows, read back as the user meets them: the system
// finds the window at its centre, and a real click on its close image
// reaches the handler. A box or a dialog of the system over the modal
// window stays in front of it the same way. These run on the prefix's
// virtual desktop and once more on its plain one (shell_windows.plain_desktop).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "registryscan/windows/BackupWindow.h"
#include "registryscan/windows/ScanWindow.h"
#include "shell/windows/MainWindow.h"
#include "shell/windows/SettingsWindow.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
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

struct ModalWindows : ::testing::Test, support::ProgramFixture {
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

    // The two ways the tray brings the program back: a double-click on its
    // icon, and Minimize then Show from its menu.
    struct TrayPath {
        const char* name;
        std::function<void()> take;
    };
    std::vector<TrayPath> TrayPaths()
    {
        return {
            {"double-click", [this] { main->TrayMessage(foundation::kTrayLeftDoubleClick); }},
            {"Minimize then Show",
             [this] {
                 ChooseMnushow();
                 EXPECT_TRUE(IsIconic(main->Hwnd())) << "minimized from the tray";
                 ChooseMnushow();
                 EXPECT_FALSE(IsIconic(main->Hwnd())) << "shown from the tray";
             }},
        };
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
    const std::vector<TrayPath> paths = TrayPaths();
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

// What runs from a thread timer, inside the loop of a box shown meanwhile.
std::function<void()> duringBox;

void CALLBACK RunDuringBox(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto run = std::move(duringBox);
    run();
}

// A box or the file dialog of the system over the modal window keeps the
// input when the tray brings the program back: the modal window, disabled
// by it, does not come over it, a click on its OK button answers it, and
// the modal window is in front again then.
TEST_F(ModalWindows, TheTrayLeavesABoxOverTheModalWindowInFront)
{
    constexpr char kTitle[] = "Box over the modal window";
    struct Box {
        const char* name;
        bool owned;  // else held by no window: it holds every window of the program
    } boxes[] = {{"owned box", true}, {"task-modal box", false}};
    const std::vector<TrayPath> paths = TrayPaths();
    for (const auto& box : boxes) {
        for (const auto& path : paths) {
            std::string what = std::string(box.name) + ", " + path.name;
            int answer = 0;
            driver.OnModal([&](ui::Form& shown) {
                Pump(100);
                duringBox = [&] {
                    HWND found = FindWindowA("#32770", kTitle);
                    ASSERT_TRUE(found) << what;
                    path.take();
                    Pump(150);
                    EXPECT_EQ(GetActiveWindow(), found) << what << ": active";
                    EXPECT_EQ(GetAncestor(WindowFromPoint(CentreOf(found)), GA_ROOT), found) << what << ": in front";
                    ClickAt(CentreOf(GetDlgItem(found, IDOK)));
                    // A box the click did not reach is closed all the same.
                    if (!support::PumpUntil([&] { return !IsWindow(found); }, 3000))
                        PostMessageA(found, WM_CLOSE, 0, 0);
                };
                SetTimer(nullptr, 0, 50, &RunDuringBox);
                answer = MessageBoxA(box.owned ? shown.Hwnd() : nullptr, "Over the modal window", kTitle,
                                     MB_OKCANCEL | (box.owned ? 0 : MB_TASKMODAL));
                // Answered, the box leaves the modal window in front, not
                // the main window that came forward under it.
                EXPECT_TRUE(support::PumpUntil(
                    [&] { return GetAncestor(WindowFromPoint(CentreOf(shown.Hwnd())), GA_ROOT) == shown.Hwnd(); },
                    3000))
                    << what << ": the modal window in front once the box is answered";
                shown.Unload();
            });
            OpenSettingsWindow();
            EXPECT_EQ(answer, IDOK) << what << ": the click reached the box";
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
    support::WriteFile(programFolder / "Vennacor BrindollBK100.bkp",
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
