// A hidden list view keeps its rows to itself: its window gets them, as they
// are then, when the list is shown, and from then on each change at once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/ListView.h"

namespace {

class FrmTable : public ui::Form {
public:
    FrmTable() : Form("frmtable", 4500, 3000) { SetShowInTaskbar(false); }
    ui::ListView lvwErrors{this, "lvwErrors", {300, 300, 3000, 1800}};
};

// The rows the list's window holds, each as "text|sub-item 1".
std::vector<std::string> WindowRows(HWND list)
{
    std::vector<std::string> rows;
    int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string row;
        for (int k = 0; k < 2; ++k) {
            char text[64] = {};
            LVITEMA item{};
            item.iSubItem = k;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
            row += (k ? "|" : "") + std::string(text);
        }
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

TEST(HiddenTable, TheWindowGetsTheRowsWhenTheListIsShown)
{
    FrmTable form;
    form.lvwErrors.AddColumn("MainKey");
    form.lvwErrors.AddColumn("KeyName");
    form.lvwErrors.AddRow({"shown", "before"});
    form.Show();
    form.lvwErrors.SetVisible(false);
    HWND list = form.lvwErrors.Hwnd();
    ASSERT_NE(list, nullptr);

    // Changed while hidden: added, set, removed, sorted.
    form.lvwErrors.AddRow({"b", "2"});
    form.lvwErrors.AddRow({"c", "3"});
    form.lvwErrors.Add("a");
    form.lvwErrors.SetSubItem(3, 1, "1");
    form.lvwErrors.Remove(0);
    form.lvwErrors.Sort(0);
    form.lvwErrors.SetVisible(true);
    EXPECT_EQ(WindowRows(list), (Rows{"a|1", "b|2", "c|3"}));

    // Shown: each change at once.
    form.lvwErrors.AddRow({"d", "4"});
    form.lvwErrors.Remove(0);
    form.lvwErrors.SetText(0, "B");
    EXPECT_EQ(WindowRows(list), (Rows{"B|2", "c|3", "d|4"}));

    // Emptied while hidden, filled again after it is shown.
    form.lvwErrors.SetVisible(false);
    form.lvwErrors.AddRow({"e", "5"});
    form.lvwErrors.Clear();
    form.lvwErrors.SetVisible(true);
    EXPECT_EQ(WindowRows(list), Rows{});
    form.lvwErrors.AddRow({"f", "6"});
    EXPECT_EQ(WindowRows(list), (Rows{"f|6"}));
    form.Unload();
}

}  // namespace
