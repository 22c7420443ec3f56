// Lists filled in bulk, in real windows: what is added during a fill waits
// and reaches the window in order, with its ticks, icons and selection, when
// the last fill ends; a list box's AddItem appends and RemoveItem takes one
// item out; a fill never shows a window that is hidden.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/ListViewTexts.h"
#include "support/TestPictures.h"
#include "ui/BulkFill.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"

namespace {

class FrmFill : public ui::Form {
public:
    FrmFill() : Form("frmfill", 6000, 4500) { SetShowInTaskbar(false); }
    ui::ListView lvwRows{this, "lvwRows", {150, 150, 3000, 4000}};
    ui::ListBox List1{this, "List1", {3300, 150, 2500, 4000}};
};

int ItemCount(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

bool Ticked(HWND list, int row)
{
    return (::SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) ==
           INDEXTOSTATEIMAGEMASK(2);
}

int ItemIcon(HWND list, int row)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

// The list box window's items, in order.
std::vector<std::string> BoxItems(HWND box)
{
    std::vector<std::string> items;
    int count = static_cast<int>(::SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(::SendMessageA(box, LB_GETTEXTLEN, i, 0) + 1, '\0');
        text.resize(::SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data())));
        items.push_back(text);
    }
    return items;
}

TEST(BulkFill, ListViewRowsWaitForTheLastFillAndArriveInOrderWithTicksAndIcons)
{
    FrmFill form;
    ui::ListView& list = form.lvwRows;
    list.AddColumn("Name");
    list.AddColumn("Row");
    list.SetCheckboxes(true);
    list.SetSmallIcons({support::kPicFirstNormal, support::kPicSecondNormal});
    list.AddRow({"before", "0"});
    form.Show();
    HWND hwnd = list.Hwnd();
    ASSERT_TRUE(hwnd);
    ASSERT_EQ(ItemCount(hwnd), 1);

    constexpr int kRows = 30;
    {
        ui::BulkFill outer(list);
        // A row already in the window changes at once, during the fill too.
        list.SetChecked(0, true);
        EXPECT_TRUE(Ticked(hwnd, 0));
        for (int i = 1; i <= kRows / 2; ++i)
            list.AddRow({"row " + std::to_string(i), std::to_string(i)});
        {
            ui::BulkFill inner(list);
            for (int i = kRows / 2 + 1; i <= kRows; ++i)
                list.AddRow({"row " + std::to_string(i), std::to_string(i)});
        }
        // The inner fill's end is not the last: the rows still wait, and
        // what is set on them meanwhile waits with them.
        EXPECT_EQ(ItemCount(hwnd), 1);
        for (int i = 1; i <= kRows; i += 3) {
            list.SetChecked(i, true);
            list.SetIcon(i, i % 2);
        }
        list.Remove(2);
        list.SetSelected(kRows - 1, true);
        EXPECT_EQ(list.Count(), kRows);
        EXPECT_EQ(list.Text(2), "row 3");
    }

    ASSERT_EQ(ItemCount(hwnd), kRows);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(support::ListViewText(hwnd, row, 0), list.Text(row));
        EXPECT_EQ(support::ListViewText(hwnd, row, 1), list.SubItem(row, 1));
        EXPECT_EQ(Ticked(hwnd, row), list.Checked(row));
        EXPECT_EQ(ItemIcon(hwnd, row), list.Icon(row) < 0 ? I_IMAGENONE : list.Icon(row));
    }
    EXPECT_EQ(support::ListViewText(hwnd, 2, 0), "row 3");
    EXPECT_TRUE(Ticked(hwnd, 0) && Ticked(hwnd, 3) && !Ticked(hwnd, 4));  // "before", "row 4", "row 5"
    EXPECT_EQ(ItemIcon(hwnd, 3), 0);
    EXPECT_EQ(::SendMessageA(hwnd, LVM_GETNEXTITEM, -1, LVNI_SELECTED), kRows - 1);

    // After the fill a row goes into the window at once again.
    list.Add("after");
    EXPECT_EQ(ItemCount(hwnd), kRows + 1);
    EXPECT_EQ(support::ListViewText(hwnd, kRows, 0), "after");
    form.Unload();
}

TEST(BulkFill, AListBoxAppendsRemovesOneAndFillsInOrder)
{
    FrmFill form;
    ui::ListBox& box = form.List1;
    form.Show();
    HWND hwnd = box.Hwnd();
    ASSERT_TRUE(hwnd);

    // Appended as added, never sorted; one removed, the others stay.
    for (const char* text : {"c", "a", "b"})
        box.AddItem(text);
    box.SetListIndex(2);
    box.RemoveItem(0);
    EXPECT_EQ(BoxItems(hwnd), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(::SendMessageA(hwnd, LB_GETCURSEL, 0, 0), 1);

    std::vector<std::string> expected = {"a", "b"};
    {
        ui::BulkFill outer(box);
        {
            ui::BulkFill inner(box);
            for (int i = 0; i < 20; ++i) {
                box.AddItem("entry " + std::to_string(i));
                expected.push_back("entry " + std::to_string(i));
            }
        }
        EXPECT_EQ(::SendMessageA(hwnd, LB_GETCOUNT, 0, 0), 2);
        box.RemoveItem(5);  // a waiting one
        expected.erase(expected.begin() + 5);
        box.RemoveItem(0);  // one in the window
        expected.erase(expected.begin());
        box.SetListIndex(15);
        EXPECT_EQ(box.ListCount(), static_cast<int>(expected.size()));
    }
    EXPECT_EQ(BoxItems(hwnd), expected);
    EXPECT_EQ(::SendMessageA(hwnd, LB_GETCURSEL, 0, 0), 15);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    form.Unload();
}

// Turning drawing back on makes a window visible: a fill of a list that is
// hidden (or on a window not shown) must leave it hidden.
TEST(BulkFill, AFillLeavesAHiddenWindowHidden)
{
    FrmFill form;
    form.lvwRows.AddColumn("Name");
    form.Load();
    ASSERT_TRUE(form.Hwnd() && form.List1.Hwnd());
    {
        ui::BulkFill rows(form.lvwRows);
        ui::BulkFill items(form.List1);
        for (int i = 0; i < 10; ++i) {
            form.lvwRows.Add(std::to_string(i));
            form.List1.AddItem(std::to_string(i));
        }
    }
    EXPECT_FALSE(IsWindowVisible(form.Hwnd()));
    EXPECT_EQ(::SendMessageA(form.List1.Hwnd(), LB_GETCOUNT, 0, 0), 10);

    form.Show();
    form.List1.SetVisible(false);
    form.lvwRows.SetVisible(false);
    {
        ui::BulkFill rows(form.lvwRows);
        ui::BulkFill items(form.List1);
        for (int i = 10; i < 20; ++i) {
            form.lvwRows.Add(std::to_string(i));
            form.List1.AddItem(std::to_string(i));
        }
    }
    EXPECT_FALSE(IsWindowVisible(form.List1.Hwnd()));
    EXPECT_FALSE(IsWindowVisible(form.lvwRows.Hwnd()));
    EXPECT_EQ(::SendMessageA(form.List1.Hwnd(), LB_GETCOUNT, 0, 0), 20);
    // Shown, the list view has every row.
    form.lvwRows.SetVisible(true);
    EXPECT_EQ(ItemCount(form.lvwRows.Hwnd()), 20);
    EXPECT_EQ(support::ListViewText(form.lvwRows.Hwnd(), 19, 0), "19");
    form.Unload();
}

}  // namespace
