// A window shown for real under the display: its pixels, read back from the
// window, show the background picture, each button's picture at its place
// and size, and the lit picture after a hover. The screenshot is kept as
// real_window.bmp in the test's working folder.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/Screenshots.h"
#include "support/TestPictures.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/Pump.h"
#include "ui/PumpSlice.h"
#include "ui/Timer.h"

namespace {

using namespace support;

class FrmShown : public ui::Form {
public:
    FrmShown() : Form("frmshown", 4500, 3000)  // 300 x 200 pixels
    {
        SetBackColor(RGB(0, 0, 0));
        SetShowInTaskbar(false);
        imgfirst.MouseMove = [this](const ui::MouseArgs&) { ui::LightOnly(imgfirst, {&imgfirst, &imgsecond}); };
        imgsecond.MouseMove = [this](const ui::MouseArgs&) { ui::LightOnly(imgsecond, {&imgfirst, &imgsecond}); };
    }
    ui::ImageButton imgfirst{this, "imgfirst", {300, 600, 1350, 405}, kPicFirstNormal, kPicFirstLit};
    ui::ImageButton imgsecond{this, "imgsecond", {1800, 600, 900, 405}, kPicSecondNormal, kPicSecondLit};
    ui::ListView lvwItems{this, "lvwItems", {300, 1500, 3000, 1050}};
    ui::Frame framain{this, "framain", {3450, 300, 900, 900}};          // 230,20; 60 x 60
    ui::Label lblStatus{&framain, "lblStatus", {150, 150, 450, 300}};  // 10,10 in the frame; 30 x 20

    void Form_Load() override
    {
        framain.SetBackColor(RGB(40, 40, 40));
        lblStatus.SetBackStyle(ui::BackStyle::Opaque);
        lblStatus.SetBackColor(RGB(255, 255, 0));
        SetPicture(kPicBackground);
        ui::ShowAllNormal({&imgfirst, &imgsecond});
        lvwItems.AddColumn("Registry Section", 1800);
        lvwItems.AddColumn("Status", 1200);
        lvwItems.AddRow({"Registry Integrity", "Done"});
        lvwItems.AddRow({"Help Files", "Scanning"});
    }
};

// The window's client area as it is on the screen.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // top row first

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    void SaveBmp(const char* path) const { ASSERT_TRUE(SaveBitmap(path, width, height, pixels)); }
};

Shot Capture(HWND window)
{
    Shot shot;
    RECT client;
    ::GetClientRect(window, &client);
    shot.width = client.right;
    shot.height = client.bottom;
    HDC screen = ::GetDC(window);
    shot.pixels = ReadPixels(screen, client);
    ::ReleaseDC(window, screen);
    return shot;
}

// Pumps until the window has painted what it has to.
void Settle(HWND window)
{
    for (int i = 0; i < 20; ++i) {
        ui::Yield();
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::Sleep(20);
    }
    ui::Yield();
}

// A button's picture fills exactly its place: its corners inside, the
// pixels just outside it not.
void ExpectPictureAt(const Shot& shot, const RECT& r, COLORREF colour, const char* what)
{
    EXPECT_EQ(shot.At(r.left, r.top), colour) << what;
    EXPECT_EQ(shot.At(r.right - 1, r.top), colour) << what;
    EXPECT_EQ(shot.At(r.left, r.bottom - 1), colour) << what;
    EXPECT_EQ(shot.At(r.right - 1, r.bottom - 1), colour) << what;
    EXPECT_NE(shot.At(r.left - 1, r.top), colour) << what;
    EXPECT_NE(shot.At(r.right, r.bottom - 1), colour) << what;
    EXPECT_NE(shot.At(r.left, r.bottom), colour) << what;
}

TEST(RealWindow, PicturesAtTheirPlacesAndLitAfterHover)
{
    FrmShown& w = ui::Instance<FrmShown>();
    w.Show();
    HWND window = w.Hwnd();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(w.lvwItems.Hwnd(), nullptr);
    Settle(window);

    RECT first = w.imgfirst.PixelRect();
    RECT second = w.imgsecond.PixelRect();
    EXPECT_EQ(first.left, 20);
    EXPECT_EQ(first.top, 40);
    EXPECT_EQ(first.right - first.left, 90);  // 1350 twips
    EXPECT_EQ(second.right - second.left, 60);

    Shot before = Capture(window);
    before.SaveBmp("real_window.bmp");
    ASSERT_EQ(before.width, 300);
    ASSERT_EQ(before.height, 200);
    EXPECT_EQ(before.At(225, 20), kBackgroundColour);  // the picture (240 x 180)
    EXPECT_EQ(before.At(5, 5), kBackgroundColour);
    EXPECT_EQ(before.At(290, 190), RGB(0, 0, 0));      // beyond it: the window's colour
    ExpectPictureAt(before, first, kFirstNormalColour, "first, normal");
    ExpectPictureAt(before, second, kSecondNormalColour, "second, normal");
    // The list view is a window of its own at its place.
    RECT list;
    ::GetWindowRect(w.lvwItems.Hwnd(), &list);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_EQ(list.left, 20);
    EXPECT_EQ(list.top, 100);
    EXPECT_EQ(list.right - list.left, 200);
    EXPECT_NE(before.At(120, 150), kBackgroundColour);
    // A frame in its own colour, and a label drawn on its background in the frame.
    EXPECT_EQ(before.At(231, 21), RGB(40, 40, 40));
    EXPECT_EQ(before.At(289, 79), RGB(40, 40, 40));
    EXPECT_EQ(before.At(229, 50), kBackgroundColour);  // just left of the frame
    EXPECT_EQ(before.At(240, 30), RGB(255, 255, 0));
    EXPECT_EQ(before.At(269, 49), RGB(255, 255, 0));
    EXPECT_EQ(before.At(270, 50), RGB(40, 40, 40));

    // The mouse over the first button lights it.
    ::SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(first.left + 10, first.top + 10));
    Settle(window);
    EXPECT_TRUE(w.imgfirst.IsLit());
    Shot hovered = Capture(window);
    hovered.SaveBmp("real_window_hover.bmp");
    ExpectPictureAt(hovered, first, kFirstLitColour, "first, lit");
    ExpectPictureAt(hovered, second, kSecondNormalColour, "second, normal");

    // Then over the second: the first goes back.
    ::SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 5, second.top + 5));
    Settle(window);
    Shot moved = Capture(window);
    ExpectPictureAt(moved, first, kFirstNormalColour, "first, back");
    ExpectPictureAt(moved, second, kSecondLitColour, "second, lit");

    ui::DiscardAllForms();
    EXPECT_FALSE(::IsWindow(window));
}

// A window shown modally on the real message loop: the window below is
// disabled while it shows, its timer runs on the loop, and the modal show
// returns when the timer's handler unloads it.
class FrmTicking : public ui::Form {
public:
    FrmTicking() : Form("frmticking", 3000, 1500)
    {
        tmrClose.Tick = [this] { tmrClose_Timer(); };
    }
    ui::Timer tmrClose{this, "tmrClose", 30};
    int ticks = 0;

    void tmrClose_Timer()
    {
        if (++ticks == 3)
            Unload();
    }
};

TEST(RealWindow, ModalShowRunsTheLoopUntilUnloaded)
{
    FrmShown& below = ui::Instance<FrmShown>();
    below.Show();
    auto& ticking = ui::Instance<FrmTicking>();
    bool ownerDisabled = false;
    ticking.tmrClose.Tick = [&] {
        ownerDisabled = !::IsWindowEnabled(below.Hwnd());
        ticking.tmrClose_Timer();
    };
    ticking.ShowModal();  // returns once the third tick unloads it
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(ui::LoadedInstance<FrmTicking>(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(below.Hwnd()));
    ui::DiscardAllForms();
}

// Exit clicked on the real window while a click handler of the same window
// pumps: the window procedure unloads it inside the pump, and the handler,
// still running, goes on with its controls; the window and its handles go
// when the handler unwinds.
class FrmPumping : public ui::Form {
public:
    FrmPumping() : Form("frmpumping", 4500, 3000)
    {
        imgexit.Click = [this] { Unload(); };
    }
    ui::ImageButton imgexit{this, "imgexit", {300, 300, 1350, 405}, kPicFirstNormal, kPicFirstLit};
    ui::ListView lvwItems{this, "lvwItems", {300, 1500, 3000, 1050}};
    bool loadedAfterPump = true;

    void imgstart_Click()
    {
        for (int i = 0; i < 3; ++i) {
            ui::Yield();
            if (i == 0)
                loadedAfterPump = Loaded();
            lvwItems.Add("item " + std::to_string(i));
        }
    }
};

TEST(RealWindow, UnloadedInsideAPumpGoesWhenTheHandlerUnwinds)
{
    auto& w = ui::Instance<FrmPumping>();
    w.Show();
    HWND window = w.Hwnd();
    HWND list = w.lvwItems.Hwnd();
    Settle(window);
    RECT exit = w.imgexit.PixelRect();
    LPARAM at = MAKELPARAM(exit.left + 5, exit.top + 5);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(window, WM_LBUTTONUP, 0, at);
    int rowsWhenDone = -1;
    bool loadedAfterPump = true;
    bool listAliveMeanwhile = false;
    w.imgexit.MouseUp = [&](const ui::MouseArgs&) { listAliveMeanwhile = ::IsWindow(list) != FALSE; };
    // A clock that stands still: the pump dispatches at its first call under
    // it (the handler's first), and not again.
    ui::ScopedPumpClock stillClock([] { return ULONGLONG{0}; });
    {
        ui::HandlerScope running(&w);  // as the window procedure holds it for a click
        w.imgstart_Click();
        rowsWhenDone = w.lvwItems.Count();
        loadedAfterPump = w.loadedAfterPump;
        EXPECT_TRUE(::IsWindow(window));
    }  // `w` goes here
    EXPECT_FALSE(loadedAfterPump);
    EXPECT_TRUE(listAliveMeanwhile);
    EXPECT_EQ(rowsWhenDone, 3);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(ui::LoadedInstance<FrmPumping>(), nullptr);
}


// On the real loop: a main window with a menu, and a window shown modally
// over it. From the modal loop, the main window's menu pops up (a timer in
// the menu's own loop reads the screen and ends the menu), then the main
// window is minimized and restored: each time the modal window is the active
// one, in front of the main window, and owned by it.
class FrmMain : public ui::Form {
public:
    FrmMain() : Form("frmmain", 6000, 4500) { MakeMainWindow(); }
    ui::Menu mnutray{this, "mnutray", "Tray Menu"};
    ui::Menu mnushow{&mnutray, "mnushow", "Show"};
};

class FrmOver : public ui::Form {
public:
    FrmOver() : Form("frmover", 3000, 1500)
    {
        SetShowInTaskbar(false);
        tmrSteps.Tick = [this] {
            tmrSteps.SetEnabled(false);
            steps();
            Unload();
        };
    }
    ui::Timer tmrSteps{this, "tmrSteps", 30};
    std::function<void()> steps;
};

struct Front {
    HWND active = nullptr;
    HWND atCentre = nullptr;
};

Front FrontOf(HWND window)
{
    RECT r;
    ::GetWindowRect(window, &r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return {::GetActiveWindow(), ::GetAncestor(::WindowFromPoint(centre), GA_ROOT)};
}

Front duringMenu;
HWND menuOver = nullptr;

void CALLBACK ReadAndEndMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    duringMenu = FrontOf(menuOver);
    ::EndMenu();
}

TEST(RealWindow, TheModalWindowStaysInFrontOfTheMainWindowBroughtForward)
{
    FrmMain& main = ui::Instance<FrmMain>();
    main.Show();
    FrmOver& over = ui::Instance<FrmOver>();
    Front afterRestore;
    HWND owner = nullptr;
    over.steps = [&] {
        menuOver = over.Hwnd();
        owner = ::GetWindow(over.Hwnd(), GW_OWNER);
        ::SetCursorPos(0, 0);  // the menu pops up there, off both windows
        ::SetTimer(nullptr, 0, 100, &ReadAndEndMenu);
        main.PopupMenu(main.mnutray);
        main.SetWindowState(ui::Form::State::Minimized);
        main.SetWindowState(ui::Form::State::Normal);
        for (int i = 0; i < 10; ++i) {
            ::Sleep(20);
            ui::DispatchWaiting();
        }
        afterRestore = FrontOf(over.Hwnd());
    };
    over.ShowModal();
    EXPECT_EQ(owner, main.Hwnd());
    EXPECT_EQ(duringMenu.active, menuOver) << "the menu's window";
    EXPECT_EQ(duringMenu.atCentre, menuOver) << "in front while the menu is up";
    EXPECT_EQ(afterRestore.active, menuOver) << "active after the restore";
    EXPECT_EQ(afterRestore.atCentre, menuOver) << "in front after the restore";
    ui::DiscardAllForms();
}

}  // namespace
