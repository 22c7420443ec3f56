// Lists in colours of their own, with small icons, and labels on the page
// of a tab strip: what their windows are told and what the screen shows;
// and the controls of a tab's page, whose windows come with the tab.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "support/Screenshots.h"
#include "support/TestPictures.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"

namespace {

constexpr COLORREF kListBack = RGB(189, 56, 0);
constexpr COLORREF kListText = RGB(255, 215, 132);

class FrmLists : public ui::Form {
public:
    FrmLists() : Form("frmlists", 6000, 4500) { SetShowInTaskbar(false); }  // 400 x 300 pixels
    ui::TabStrip SSTab1{this, "SSTab1", {150, 150, 5700, 4200}, {"Lists", "Other"}};
    ui::Label lblcaption{&SSTab1.Page(0), "lblcaption", {150, 450, 1500, 300}};
    ui::ListView lvwItems{&SSTab1.Page(0), "lvwItems", {150, 900, 2700, 1500}};
    ui::ListBox List1{&SSTab1.Page(0), "List1", {3000, 900, 2550, 1500}};
    ui::ListBox List2{&SSTab1.Page(1), "List2", {150, 900, 2700, 1500}};
};

// The count of pixels of `colour` in the rectangle (pixels of the window).
int CountColour(HWND window, const RECT& r, COLORREF colour)
{
    for (int i = 0; i < 10; ++i) {
        ui::Yield();
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::Sleep(20);
    }
    HDC dc = ::GetDC(window);
    std::vector<COLORREF> pixels = support::ReadPixels(dc, r);
    ::ReleaseDC(window, dc);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

TEST(ListColours, ColoursAndIconsReachTheWindowsAndLabelsKeepTheirColourToThemselves)
{
    FrmLists form;
    form.lblcaption.SetForeColor(kListText);
    form.lblcaption.SetCaption("List of Ports");
    form.lvwItems.AddColumn("Name");
    form.lvwItems.SetIcon(form.lvwItems.Add("first"), 0);
    form.lvwItems.Add("second");
    form.lvwItems.SetBackColor(kListBack);
    form.lvwItems.SetForeColor(kListText);
    form.lvwItems.SetSmallIcons({support::kPicFirstNormal});
    form.List1.AddItem("COM1:\tLocal Port");
    form.List1.SetBackColor(kListBack);
    form.List1.SetForeColor(kListText);
    form.Show();
    HWND list = form.lvwItems.Hwnd();
    ASSERT_TRUE(list);

    EXPECT_EQ(static_cast<COLORREF>(::SendMessageA(list, LVM_GETBKCOLOR, 0, 0)), kListBack);
    EXPECT_EQ(static_cast<COLORREF>(::SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0)), kListText);
    EXPECT_TRUE(::SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    for (int row : {0, 1}) {
        LVITEMA item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.iImage, row == 0 ? 0 : I_IMAGENONE) << row;
    }

    // The list box's empty part in its own colour, its line in the text's.
    RECT box;
    ::GetWindowRect(form.List1.Hwnd(), &box);
    ::MapWindowPoints(nullptr, form.Hwnd(), reinterpret_cast<POINT*>(&box), 2);
    RECT lower{box.left + 4, box.top + 40, box.right - 4, box.bottom - 4};
    EXPECT_EQ(CountColour(form.Hwnd(), lower, kListBack), (lower.right - lower.left) * (lower.bottom - lower.top));
    RECT line{box.left + 2, box.top + 2, box.right - 2, box.top + 16};
    EXPECT_GT(CountColour(form.Hwnd(), line, kListText), 10);

    // The label on the page drew in its colour, the row of tabs never.
    RECT label{10, 30, 110, 50};
    EXPECT_GT(CountColour(form.Hwnd(), label, kListText), 10);
    RECT tabs{10, 10, 390, 10 + 20};
    EXPECT_EQ(CountColour(form.Hwnd(), tabs, kListText), 0);
    form.Unload();
}

// A list filled while its window is loaded but not shown, or while its tab
// is not in front, leaves its window empty until it comes on the screen.
TEST(TabPages, AListOffTheScreenGetsItsRowsWhenItComesOnIt)
{
    FrmLists form;
    form.Load();
    HWND list = form.lvwItems.Hwnd();
    ASSERT_TRUE(list);
    form.lvwItems.AddColumn("Name");
    form.lvwItems.Add("while loading");
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    form.Show();
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);

    form.SSTab1.SetTab(1);
    form.lvwItems.Add("behind another tab");
    form.lvwItems.SetSubItem(0, 1, "x");
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    form.SSTab1.SetTab(0);
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    form.lvwItems.Add("in front");
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    form.Unload();
}

TEST(TabPages, APagesControlsGetTheirWindowsWhenItsTabFirstComesToTheFront)
{
    FrmLists form;
    form.List2.AddItem("LPT1:");
    form.Show();
    ASSERT_TRUE(form.List1.Hwnd());
    EXPECT_EQ(form.List2.Hwnd(), nullptr);
    form.List2.AddItem("COM1:");
    form.List2.SetListIndex(1);

    form.SSTab1.SetTab(1);
    HWND second = form.List2.Hwnd();
    ASSERT_TRUE(second);
    EXPECT_TRUE(::IsWindowVisible(second));
    EXPECT_FALSE(::IsWindowVisible(form.List1.Hwnd()));
    EXPECT_EQ(::SendMessageA(second, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageA(second, LB_GETCURSEL, 0, 0), 1);

    // Back and forth: the same windows, shown and hidden.
    form.SSTab1.SetTab(0);
    form.SSTab1.SetTab(1);
    EXPECT_EQ(form.List2.Hwnd(), second);
    EXPECT_TRUE(::IsWindowVisible(second));
    form.Unload();
}

}  // namespace
