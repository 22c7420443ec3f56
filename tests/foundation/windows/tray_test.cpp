/*
 * Tests clsTray on two levels. The TrayRecord tests hand it a recording function in place of the
 * shell call, so each command and a copy of its record can be read back from sent. The later tests
 * use real windows, the real shell and the shared objTray, and check that TrayMouseMessage answers
 * only while objTray shows an icon. Both sent and received outlive a single test, so the fixture
 * or the test clears them before relying on their contents.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "foundation/Tray.h"

using foundation::clsTray;

namespace {

// A real top-level window with a caption and an icon.
class TestWindow {
public:
    explicit TestWindow(const char* caption, WNDPROC proc = DefWindowProcA)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        windowClass.lpszClassName = className_.c_str();
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, className_.c_str(), caption, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow()
    {
        // The window has to go first: a class can't be unregistered while a window of it exists.
        DestroyWindow(window_);
        UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
    }
    HWND get() const { return window_; }

private:
    std::string className_ = "TrayTestWindow" + std::to_string(GetTickCount());
    HWND window_ = nullptr;
};

struct Sent {
    DWORD command;
    NOTIFYICONDATAA record;
};
std::vector<Sent> sent;

// Copies the record by value, so later changes to the caller's structure don't alter what was
// logged, and returns TRUE so that the tray sees the call succeed.
BOOL WINAPI Record(DWORD command, PNOTIFYICONDATAA record)
{
    sent.push_back({command, *record});
    return TRUE;
}

// Reads up to the first NUL, so the blanks that pad the field behind it stay out of comparisons.
std::string Tip(const NOTIFYICONDATAA& record)
{
    return record.szTip;
}

struct TrayRecord : ::testing::Test {
    // The members are built before this body runs, so the clear also drops whatever was sent
    // earlier.
    TrayRecord() { sent.clear(); }
    TestWindow window{"Vennacor Brindoll"};
    clsTray tray{Record};
};

TEST_F(TrayRecord, ShowIconSendsTheWindowItsIconAndCaption)
{
    ASSERT_NE(window.get(), nullptr);
    EXPECT_FALSE(tray.bRunningInTray);
    tray.ShowIcon(window.get());
    ASSERT_EQ(sent.size(), 1u);
    const auto& r = sent[0].record;
    EXPECT_EQ(sent[0].command, static_cast<DWORD>(NIM_ADD));
    // With the V1 layout the tip field has 64 bytes, NUL included, which makes 63 its last index
    // and also the longest tip.
    EXPECT_EQ(r.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
    EXPECT_EQ(r.hWnd, window.get());
    EXPECT_EQ(r.uID, 1u);
    // 7 is NIF_MESSAGE, NIF_ICON and NIF_TIP together (1 + 2 + 4).
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.uCallbackMessage, foundation::kTrayCallbackMessage);
    EXPECT_EQ(r.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(Tip(r), "Vennacor Brindoll");
    // The tip field is filled up with blanks after the NUL.
    EXPECT_EQ(r.szTip[63], ' ');
    EXPECT_TRUE(tray.bRunningInTray);
}

TEST_F(TrayRecord, ChangesAreSentOnlyWhileShown)
{
    tray.ChangeToolTip(window.get(), "before");
    tray.ChangeIcon(window.get(), LoadIconA(nullptr, IDI_WARNING));
    EXPECT_TRUE(sent.empty());

    tray.ShowIcon(window.get());
    tray.ChangeToolTip(window.get(), "Vennacor Brindoll v1.4");
    tray.ChangeIcon(window.get(), LoadIconA(nullptr, IDI_WARNING));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].command, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(Tip(sent[1].record), "Vennacor Brindoll v1.4");
    EXPECT_EQ(sent[2].record.hIcon, LoadIconA(nullptr, IDI_WARNING));
    // The icon change still carries the tip set just before it: a change sends the whole record,
    // earlier changes included.
    EXPECT_EQ(Tip(sent[2].record), "Vennacor Brindoll v1.4");
    // Everything else keeps what ShowIcon put there.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(sent[i].record.cbSize, sent[0].record.cbSize);
        EXPECT_EQ(sent[i].record.hWnd, window.get());
        EXPECT_EQ(sent[i].record.uID, 1u);
        EXPECT_EQ(sent[i].record.uFlags, 7u);
        EXPECT_EQ(sent[i].record.uCallbackMessage, foundation::kTrayCallbackMessage);
    }
    EXPECT_EQ(sent[1].record.hIcon, sent[0].record.hIcon);

    tray.RemoveIcon(window.get());
    // Unlike a change, a removal is sent even when no icon is shown. One add, two changes and two
    // deletes make the five records; the tip change after them adds none.
    tray.RemoveIcon(window.get());
    tray.ChangeToolTip(window.get(), "after");
    ASSERT_EQ(sent.size(), 5u);
    for (size_t i : {3u, 4u}) {
        EXPECT_EQ(sent[i].command, static_cast<DWORD>(NIM_DELETE));
        EXPECT_EQ(sent[i].record.uCallbackMessage, 1u);
        EXPECT_EQ(Tip(sent[i].record), "");
    }
    EXPECT_FALSE(tray.bRunningInTray);
}

TEST_F(TrayRecord, LongTipsAreCutToTheField)
{
    tray.ShowIcon(window.get());
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {std::string(63, 'a'), std::string(63, 'a')},
        {std::string(64, 'b'), std::string(63, 'b')},
        {std::string(300, 'c'), std::string(63, 'c')},
        {"", ""},
    };
    // 63 characters fit whole, 64 lose one and 300 lose 237. The empty tip follows the longest
    // one, so it also shows that nothing of an earlier tip remains.
    for (const auto& c : cases) {
        tray.ChangeToolTip(window.get(), c.text);
        EXPECT_EQ(Tip(sent.back().record), c.shown);
    }
}

TEST(Tray, TheShellShowsAndRemovesTheIcon)
{
    TestWindow window("Vennacor Brindoll");
    clsTray tray;
    // NIM_MODIFY succeeds only if the shell has an icon for this window and id. With uFlags left
    // at zero the probe changes nothing on it.
    auto present = [&] {
        NOTIFYICONDATAA probe = {};
        probe.cbSize = NOTIFYICONDATAA_V1_SIZE;
        probe.hWnd = window.get();
        probe.uID = 1;
        return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
    };
    EXPECT_FALSE(present());
    tray.ShowIcon(window.get());
    EXPECT_TRUE(present());
    tray.RemoveIcon(window.get());
    EXPECT_FALSE(present());
}

TEST(Tray, ProgramWideInstanceStartsAfreshAfterReset)
{
    TestWindow window("Vennacor Brindoll");
    foundation::objTray->ShowIcon(window.get());
    EXPECT_TRUE(foundation::objTray->bRunningInTray);
    // The mouse message travels in lParam and comes back as a plain number: 515 is
    // WM_LBUTTONDBLCLK and 517 is WM_RBUTTONUP.
    EXPECT_EQ(foundation::TrayMouseMessage(foundation::kTrayCallbackMessage, WM_LBUTTONDBLCLK), 515u);
    EXPECT_EQ(foundation::TrayMouseMessage(foundation::kTrayCallbackMessage, WM_RBUTTONUP), 517u);
    // A real mouse move over the window is no tray message.
    EXPECT_EQ(foundation::TrayMouseMessage(WM_MOUSEMOVE, MAKELPARAM(515, 0)), std::nullopt);
    foundation::objTray->RemoveIcon(window.get());
    EXPECT_EQ(foundation::TrayMouseMessage(foundation::kTrayCallbackMessage, WM_LBUTTONDBLCLK), std::nullopt);

    foundation::objTray->ShowIcon(window.get());
    // The pointer is used again right after the reset, so it has to supply a new object on access,
    // one that shows no icon.
    foundation::objTray.reset();
    EXPECT_FALSE(foundation::objTray->bRunningInTray);
    EXPECT_EQ(foundation::TrayMouseMessage(foundation::kTrayCallbackMessage, WM_LBUTTONDBLCLK), std::nullopt);
    // A new object sends the delete although it never showed an icon, which takes away one the
    // second ShowIcon may have left.
    clsTray().RemoveIcon(window.get());
}

}  // namespace

namespace {

std::vector<UINT> received;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto number = foundation::TrayMouseMessage(message, lParam))
        received.push_back(*number);
    return DefWindowProcA(window, message, wParam, lParam);
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Clicks on the taskbar's notification area as the user would, from its right
// end leftwards until the owner hears of its icon.
void ClickTray(UINT down, UINT up)
{
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    ASSERT_NE(taskbar, nullptr) << "no taskbar";
    RECT area;
    GetClientRect(taskbar, &area);
    size_t before = received.size();
    // Tries at most 75 positions, 4 pixels apart at mid-height, and stops at the first one that
    // makes received grow. Without an icon it walks the whole strip.
    for (int x = area.right - 1; x > area.right - 300 && received.size() == before; x -= 4) {
        LPARAM at = MAKELPARAM(x, area.bottom / 2);
        // A zero down message sends the up message alone, as for the right button.
        if (down)
            SendMessageA(taskbar, down, 0, at);
        SendMessageA(taskbar, up, 0, at);
        Pump();
    }
}

TEST(Tray, TheMainWindowGetsTheIconsMouseMessagesWhileShown)
{
    TestWindow window("Vennacor Brindoll", MainWindowProc);
    received.clear();
    foundation::objTray->ShowIcon(window.get());
    ClickTray(WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    ClickTray(0, WM_RBUTTONUP);
    EXPECT_NE(std::find(received.begin(), received.end(), foundation::kTrayLeftDoubleClick), received.end());
    EXPECT_NE(std::find(received.begin(), received.end(), foundation::kTrayRightButtonUp), received.end());

    foundation::objTray->RemoveIcon(window.get());
    received.clear();
    ClickTray(WM_LBUTTONDBLCLK, WM_LBUTTONUP);
    EXPECT_TRUE(received.empty());
}

}  // namespace
