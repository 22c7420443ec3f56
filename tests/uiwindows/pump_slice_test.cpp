// The real driver's pump, paced by time, on a clock the test moves by hand:
// calls within a slice of the last dispatch dispatch nothing, a call a slice
// or more after it dispatches everything queued, a posted quit still ends
// the loop, and a modal show and a message box pump as they always did.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/PumpSlice.h"
#include "ui/Timer.h"

namespace {

using ui::PumpSlice;

// A message-only window that counts what is dispatched to it and runs a
// test's act for each.
class Counting {
public:
    Counting()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Counting::Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "BrindollPumpCounting";
        ::RegisterClassA(&windowClass);
        window_ = ::CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Counting() { ::DestroyWindow(window_); }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

    void Post(int messages)
    {
        for (int i = 0; i < messages; ++i)
            ::PostMessageA(window_, WM_APP, 0, 0);
    }

    int dispatched = 0;
    std::function<void()> act;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP) {
            auto* self = reinterpret_cast<Counting*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
            ++self->dispatched;
            if (self->act)
                self->act();
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

TEST(PumpSlice, DispatchesTheQueueOnlyOnceASliceHasPassed)
{
    ULONGLONG now = 1000;
    ui::ScopedPumpClock clock([&] { return now; });
    Counting counting;
    struct Case {
        ULONGLONG at;
        int posted;      // just before the call
        int dispatched;  // by the call
    } cases[] = {
        {1000, 2, 2},  // the first call under a clock dispatches
        {1000, 1, 0},  // called again at once
        {1009, 1, 0},  // still within the slice
        {1010, 0, 2},  // a slice after the last dispatch: everything queued
        {1011, 3, 0},
        {1019, 0, 0},
        {1020, 1, 4},
        {9000, 1, 1},  // long after
        {9000, 0, 0},
    };
    for (const Case& c : cases) {
        now = c.at;
        counting.Post(c.posted);
        int before = counting.dispatched;
        ui::Yield();
        EXPECT_EQ(counting.dispatched - before, c.dispatched) << "at " << c.at;
    }
}

TEST(PumpSlice, TheSliceCountsFromTheEndOfTheLastDispatch)
{
    // A handler that takes 8 ms of the clock: the next slice starts when
    // it ends, so the work between two dispatches is a whole slice.
    ULONGLONG now = 0;
    ui::ScopedPumpClock clock([&] { return now; });
    Counting counting;
    counting.act = [&] { now += 8; };
    counting.Post(1);
    ui::Yield();  // dispatches; the clock reads 8 after
    counting.act = nullptr;
    counting.Post(1);
    for (ULONGLONG at : {10, 17}) {
        now = at;
        ui::Yield();
        EXPECT_EQ(counting.dispatched, 1) << "at " << at;
    }
    now = 18;
    ui::Yield();
    EXPECT_EQ(counting.dispatched, 2);
}

TEST(PumpSlice, APostedQuitStillEndsTheLoop)
{
    ULONGLONG now = 0;
    ui::ScopedPumpClock clock([&] { return now; });
    Counting counting;
    counting.Post(1);
    ::PostQuitMessage(7);
    ui::Yield();  // the message before the quit, then the quit is left posted
    now = 5;
    ui::Yield();
    now = 20;
    ui::Yield();  // a dispatch meets the quit again, and leaves it again
    EXPECT_EQ(counting.dispatched, 1);
    MSG quit{};
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}

// Shown modally, it unloads itself at its timer's first tick.
class FrmModal : public ui::Form {
public:
    FrmModal() : Form("frmmodal", 3000, 1500)
    {
        tmrClose.Tick = [this] { Unload(); };
    }
    ui::Timer tmrClose{this, "tmrClose", 20};
};

BOOL CALLBACK CloseMessageBox(HWND window, LPARAM)
{
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770")
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

TEST(PumpSlice, AModalShowAndAMessageBoxPumpWhateverTheSlice)
{
    // The clock stands still: after the first dispatch, no pump is due.
    ui::ScopedPumpClock clock([] { return ULONGLONG{0}; });
    Counting counting;
    ui::Yield();
    counting.Post(2);
    ui::Yield();
    ASSERT_EQ(counting.dispatched, 0);

    ui::Instance<FrmModal>().ShowModal();  // returns at the timer's tick
    EXPECT_EQ(counting.dispatched, 2);
    EXPECT_EQ(ui::LoadedInstance<FrmModal>(), nullptr);

    // The box's own loop dispatches what is posted; the message closes it.
    counting.act = [] { ::EnumThreadWindows(::GetCurrentThreadId(), &CloseMessageBox, 0); };
    counting.Post(1);
    EXPECT_EQ(ui::MsgBox("Pumping?", MB_OK, "Pump slice"), IDOK);
    EXPECT_EQ(counting.dispatched, 3);
    ui::DiscardAllForms();
}

}  // namespace
