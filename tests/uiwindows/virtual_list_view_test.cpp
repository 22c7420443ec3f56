// A list view whose rows its owner keeps, in a real window: the count and
// the texts reach the window, a hidden list takes its count when shown, a
// list emptied through its window loses its rows, header clicks arrive as
// the window reports them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "foundation/Error.h"
#include "support/ListViewTexts.h"
#include "support/ScriptedDriver.h"
#include "ui/Form.h"
#include "ui/VirtualListView.h"

namespace {

class FrmRows : public ui::Form {
public:
    FrmRows() : Form("frmrows", 4500, 3000) { SetShowInTaskbar(false); }
    ui::VirtualListView lvwRows{this, "lvwRows", {150, 150, 4200, 2700}};
};

TEST(VirtualListView, TheOwnersRowsInARealWindow)
{
    support::ScriptedDriver driver;
    driver.realWindows = true;
    std::vector<std::string> names = {"first", "second", "a long third name that is cut"};
    FrmRows& window = ui::Instance<FrmRows>();
    ui::VirtualListView& list = window.lvwRows;
    list.AddColumn("Name", 2000);
    list.AddColumn("Row", 1000, ui::Align::Centre);
    list.SetRowText([&](int row, int column) { return column == 0 ? names[row] : std::to_string(row); });
    list.SetVisible(false);
    list.SetCount(3);
    window.Show();
    HWND hwnd = list.Hwnd();
    ASSERT_TRUE(hwnd);
    // Hidden, the window waits for the count; shown, it has it.
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 0);
    list.SetVisible(true);
    ASSERT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(support::ListViewText(hwnd, 1, 0), "second");
    EXPECT_EQ(support::ListViewText(hwnd, 2, 1), "2");
    EXPECT_EQ(list.Text(0), "first");
    EXPECT_EQ(list.SubItem(2, 1), "2");
    EXPECT_THROW(list.Text(3), foundation::Error);
    // The texts follow the owner's rows.
    names[0] = "changed";
    list.Refresh();
    EXPECT_EQ(support::ListViewText(hwnd, 0, 0), "changed");

    int clicked = -1;
    list.ColumnClick = [&](int column) { clicked = column; };
    NMLISTVIEW click{};
    click.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), LVN_COLUMNCLICK};
    click.iItem = -1;
    click.iSubItem = 1;
    SendMessageA(GetParent(hwnd), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(clicked, 1);

    // Emptied through its window from outside: the rows go too.
    SendMessageA(hwnd, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(SendMessageA(hwnd, LVM_GETITEMCOUNT, 0, 0), 0);
    window.Unload();
}

}  // namespace
