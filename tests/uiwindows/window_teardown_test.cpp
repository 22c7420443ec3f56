// A window going with its controls: every message its windows get on the
// way reaches a control that is still what their window procedures take it
// for (a container behind a surface of the toolkit, a list behind a list
// view's window), never one already taken apart down to its base.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Panel.h"
#include "ui/TabStrip.h"
#include "ui/VirtualListView.h"

namespace {

// A tab strip and a frame, each with windows of its own and lists on them.
class FrmTeardown : public ui::Form {
public:
    FrmTeardown() : Form("frmteardown", 6000, 4500) { SetShowInTaskbar(false); }
    ui::TabStrip SSTab1{this, "SSTab1", {150, 150, 5700, 2400}, {"Lists", "Other"}};
    ui::ListView lvwItems{&SSTab1.Page(0), "lvwItems", {150, 600, 2700, 1500}};
    ui::ListBox List1{&SSTab1.Page(0), "List1", {3000, 600, 2550, 1500}};
    ui::Frame fraDrives{this, "fraDrives", {150, 2700, 5700, 1650}};
    ui::ListView lvwDrives{&fraDrives, "lvwDrives", {150, 300, 2700, 1200}};
    ui::VirtualListView lvwFound{&fraDrives, "lvwFound", {3000, 300, 2550, 1200}};
};

// Watches, through a hook on the thread's window procedures, every message
// sent to a window whose user data is one of our controls, and keeps the
// ones that reached a control no longer whole.
class MessageWatch {
public:
    MessageWatch()
    {
        watching_ = this;
        hook_ = ::SetWindowsHookExA(WH_CALLWNDPROC, &MessageWatch::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageWatch()
    {
        ::UnhookWindowsHookEx(hook_);
        watching_ = nullptr;
    }
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    // "<window class> <message>" for each message that reached a control
    // that is no longer what its window stands for.
    const std::vector<std::string>& Broken() const { return broken_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && watching_)
            watching_->Check(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void Check(const CWPSTRUCT& sent)
    {
        auto* control = reinterpret_cast<ui::Control*>(::GetWindowLongPtrA(sent.hwnd, GWLP_USERDATA));
        if (!control)
            return;
        char name[64] = {};
        ::GetClassNameA(sent.hwnd, name, sizeof name);
        std::string kind = name;
        bool whole = true;
        if (kind == "BrindollSurface")
            whole = dynamic_cast<ui::Container*>(control) != nullptr;
        else if (::lstrcmpiA(name, WC_LISTVIEWA) == 0)
            whole = dynamic_cast<ui::ListView*>(control) || dynamic_cast<ui::VirtualListView*>(control);
        if (!whole)
            broken_.push_back(kind + " " + std::to_string(sent.message));
    }

    static inline MessageWatch* watching_ = nullptr;
    HHOOK hook_ = nullptr;
    std::vector<std::string> broken_;
};

// Unloaded or simply gone: either way the window is taken apart with its
// controls, the frame and the tab strip after the lists on them.
TEST(WindowTeardown, EveryMessageOnTheWayReachesAWholeControl)
{
    for (bool unload : {true, false}) {
        MessageWatch watch;
        ASSERT_TRUE(watch.Hooked());
        {
            FrmTeardown form;
            form.lvwItems.AddColumn("Name");
            form.lvwItems.Add("first");
            form.lvwDrives.AddColumn("Drive");
            form.lvwDrives.Add("C:");
            form.List1.AddItem("COM1:");
            form.Show();
            ASSERT_TRUE(form.SSTab1.Hwnd());
            ASSERT_TRUE(form.fraDrives.Hwnd());
            form.SSTab1.SetTab(1);
            form.SSTab1.SetTab(0);
            if (unload)
                form.Unload();
        }
        EXPECT_EQ(watch.Broken(), std::vector<std::string>{}) << (unload ? "unloaded" : "gone without unloading");
    }
}

}  // namespace
