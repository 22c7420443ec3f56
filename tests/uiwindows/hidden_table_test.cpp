// A hidden list view keeps its rows to itself: its window gets them, as they
// are then, when the list is shown, and from then on each change at once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/ListViewTexts.h"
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
        for (int k = 0; k < 2; ++k)
            row += (k ? "|" : "") + support::ListViewText(list, i, k);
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

// Another module empties the list by sending its window the delete-all
// message (the folder helper library does so before each new search): the
// list's rows go with the window's, shown or hidden. Its own window going
// away (made anew) is no such emptying.
TEST(HiddenTable, EmptiedThroughItsWindowTheListHasNoRows)
{
    FrmTable form;
    form.lvwErrors.AddColumn("MainKey");
    form.lvwErrors.AddColumn("KeyName");
    form.Show();
    HWND list = form.lvwErrors.Hwnd();
    ASSERT_NE(list, nullptr);
    for (bool shown : {true, false}) {
        form.lvwErrors.SetVisible(shown);
        form.lvwErrors.AddRow({"a", "1"});
        form.lvwErrors.AddRow({"b", "2"});
        EXPECT_NE(::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0), 0);
        EXPECT_EQ(form.lvwErrors.Count(), 0) << "shown " << shown;
        form.lvwErrors.SetVisible(true);
        EXPECT_EQ(WindowRows(list), Rows{}) << "shown " << shown;
    }

    form.lvwErrors.AddRow({"c", "3"});
    form.lvwErrors.CreateHandle(form.Hwnd());
    EXPECT_EQ(form.lvwErrors.Count(), 1);
    EXPECT_EQ(WindowRows(form.lvwErrors.Hwnd()), (Rows{"c|3"}));
    form.Unload();
}

}  // namespace
