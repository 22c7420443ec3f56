// removethis empties a real list view on a real window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "VeskLibrary.h"

namespace {

// Owns one window handle. The constructor throws with GetLastError's number on a null handle, so a
// failed creation ends the test at once. Copying is deleted because two owners would destroy the
// same window.
class Window {
public:
    explicit Window(HWND handle) : handle_(handle)
    {
        if (!handle_)
            throw std::runtime_error("cannot create window " + std::to_string(GetLastError()));
    }
    ~Window()
    {
        // Destroying a parent window destroys its children too, so a handle may already be dead
        // when its owner goes; IsWindow skips the second call.
        if (IsWindow(handle_))
            DestroyWindow(handle_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    HWND Get() const { return handle_; }

private:
    HWND handle_;
};

// Handles what is queued for this thread and then returns: PeekMessageA gives false on an empty
// queue, where GetMessageA would wait.
void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A shown top-level window holding a report-style list view.
class ListViewWindow {
public:
    ListViewWindow()
        : frame_(CreateWindowExA(0, "STATIC", "vesk list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)),
          list_(CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 380, 260,
                                frame_.Get(), nullptr, GetModuleHandleA(nullptr), nullptr))
    {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 300;
        column.pszText = const_cast<char*>("File");
        // A report view shows its rows under columns, so one is inserted before any item.
        SendMessageA(list_.Get(), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
        Pump();
    }

    HWND Frame() const { return frame_.Get(); }
    HWND List() const { return list_.Get(); }

    void AddItems(int count) const
    {
        for (int i = 0; i < count; ++i) {
            std::string text = "C:\\temp\\file" + std::to_string(i) + ".tmp";
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            // The control copies the text while SendMessageA runs, so the string need not outlive
            // this pass of the loop.
            item.pszText = text.data();
            SendMessageA(list_.Get(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        Pump();
    }
    int Count() const { return static_cast<int>(SendMessageA(list_.Get(), LVM_GETITEMCOUNT, 0, 0)); }

private:
    // Must stay declared before list_: members are built in this order and the list needs its
    // parent's handle. Destruction runs the other way, child first.
    Window frame_;
    Window list_;
};

class VeskRemovethis : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Registers the list view window class, without which creating a WC_LISTVIEWA window
        // fails.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
    }

    vesktest::VeskLibrary vesk_;
};

TEST_F(VeskRemovethis, EmptiesTheListBeforeItReturns)
{
    // The 0 case shows that a list with nothing to remove still gives a nonzero result.
    for (int items : {0, 1, 250}) {
        ListViewWindow window;
        window.AddItems(items);
        ASSERT_EQ(window.Count(), items);
        EXPECT_NE(vesk_.removethis(window.List()), 0) << items;
        // Counted before any message is pumped, so work merely posted for later would fail here.
        // The count after Pump shows that no queued message brings items back.
        EXPECT_EQ(window.Count(), 0) << items;
        Pump();
        EXPECT_EQ(window.Count(), 0) << items;
    }
}

TEST_F(VeskRemovethis, OtherWindowsAndNoWindowGiveZero)
{
    ListViewWindow window;
    window.AddItems(3);
    EXPECT_EQ(vesk_.removethis(window.Frame()), 0);
    EXPECT_EQ(vesk_.removethis(nullptr), 0);
    // Created and destroyed at once to get a handle value that was real but no longer names a
    // window.
    HWND gone = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(vesk_.removethis(gone), 0);
    EXPECT_EQ(window.Count(), 3);
}

}  // namespace
