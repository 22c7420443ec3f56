/*
 * Checks the list view as a plain table of rows, with no window behind it. Rows are addressed by
 * an index that shifts on removal and sorting, while ticks, keys and icons stay with their row.
 * Calls named User stand for input and respect the enabled and accept-files states; the fixture
 * gives its tests six columns and no rows.
 */
#include <gtest/gtest.h>

#include "foundation/Error.h"
#include "support/TestPictures.h"
#include "ui/ListView.h"

namespace {

// A problem table as the scan windows keep it.
struct ProblemTable : ::testing::Test {
    ui::ListView table;
    void SetUp() override
    {
        for (const char* column : {"MainKey", "KeyName", "KeyValue", "Section", "FullKeyPath", "MainKeyName"})
            table.AddColumn(column);
    }
};

TEST_F(ProblemTable, RowsKeepTextsSubItemsAndTicks)
{
    // The first text is the row's own, and the other five become sub-items 1 to 5.
    int first = table.AddRow({"-2147483646", "(Default)", "C:\\gone.exe", "Application Paths", "SOFTWARE\\x",
                              "HKEY_LOCAL_MACHINE"});
    int second = table.Add("Windows Shortcuts(Drive C:)");
    table.SetSubItem(second, 3, "Windows Shortcuts(Drive C:)");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Text(0), "-2147483646");
    EXPECT_EQ(table.SubItem(0, 5), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(table.SubItem(1, 1), "");  // never set
    EXPECT_EQ(table.SubItem(1, 3), "Windows Shortcuts(Drive C:)");
    EXPECT_FALSE(table.Checked(0));
    table.SetChecked(0, true);
    EXPECT_TRUE(table.Checked(0));
    EXPECT_FALSE(table.Checked(1));
    table.Remove(0);
    // Removing row 0 moves the second row up to index 0.
    EXPECT_EQ(table.Text(0), "Windows Shortcuts(Drive C:)");
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    // Clear drops the rows but keeps the columns.
    EXPECT_EQ(table.ColumnCount(), 6);
    EXPECT_EQ(table.GetColumn(2).text, "KeyValue");
}

TEST_F(ProblemTable, RowOutOfRangeRaisesIndexOutOfBounds)
{
    table.Add("a");
    // With one row only index 0 is valid. Sub-item 0 is refused as well, since the first column is
    // read through Text.
    const std::function<void()> misuses[] = {
        [&] { table.Text(1); },
        [&] { table.Text(-1); },
        [&] { table.SetSubItem(2, 1, "x"); },
        [&] { table.SubItem(0, 0); },
        [&] { table.Checked(5); },
        [&] { table.Remove(1); },
    };
    for (const auto& misuse : misuses) {
        try {
            misuse();
            ADD_FAILURE() << "no error";
        } catch (const foundation::Error& e) {
            EXPECT_EQ(e.Number(), 35600);
        }
    }
    EXPECT_EQ(table.Count(), 1);
}

TEST_F(ProblemTable, SingleSelectionMovesMultiSelectionAdds)
{
    for (const char* t : {"a", "b", "c"})
        table.Add(t);
    EXPECT_EQ(table.SelectedIndex(), -1);
    table.SetSelected(2, true);
    // In single selection, choosing row 1 drops row 2.
    table.SetSelected(1, true);
    EXPECT_EQ(table.SelectedIndex(), 1);
    EXPECT_FALSE(table.Selected(2));
    // Switching the mode keeps row 1 selected, so row 2 then joins it.
    table.SetMultiSelect(true);
    table.SetSelected(2, true);
    EXPECT_TRUE(table.Selected(1));
    EXPECT_TRUE(table.Selected(2));
}

TEST_F(ProblemTable, SortByColumnIsCaseBlindAndStable)
{
    table.AddRow({"1", "", "b"});
    table.AddRow({"2", "", "A"});
    table.AddRow({"3", "", "a"});
    table.SetChecked(0, true);
    // The third column holds b, A, a. "A" and "a" compare equal and keep their order, so the rows
    // come out as 2, 3, 1.
    table.Sort(2);
    EXPECT_EQ(table.Text(0), "2");
    EXPECT_EQ(table.Text(1), "3");
    EXPECT_EQ(table.Text(2), "1");
    EXPECT_TRUE(table.Checked(2));  // the tick travels with its row
    table.Sort(2, false);
    EXPECT_EQ(table.Text(0), "1");
}

TEST_F(ProblemTable, KeysAndIconsTravelWithTheirRows)
{
    // Add returns the new row's index, which SetKey takes: Pb is at 0, Pa at 1 and Pc at 2.
    for (const char* t : {"b", "a", "c"})
        table.SetKey(table.Add(t), std::string("P") + t);
    table.SetIcon(0, 0);
    EXPECT_EQ(table.FindKey("Pa"), 1);
    // "P" begins every key here, but only a whole key matches.
    EXPECT_EQ(table.FindKey("P"), -1);
    table.Sort(0);
    EXPECT_EQ(table.Key(0), "Pa");
    EXPECT_EQ(table.Key(1), "Pb");
    // The icon was set on "b" at row 0 and moved with it to row 1; -1 means a row without an icon.
    EXPECT_EQ(table.Icon(1), 0);
    EXPECT_EQ(table.Icon(0), -1);
    table.Remove(0);
    // With "a" gone the rows are b and c, so Pc is found at 1.
    EXPECT_EQ(table.FindKey("Pc"), 1);
    EXPECT_EQ(table.Key(table.Add("d")), "");
}

TEST_F(ProblemTable, SmallIconsAreBitmapsTheProgramHas)
{
    table.SetSmallIcons({support::kPicFirstNormal});
    EXPECT_EQ(table.SmallIcons(), std::vector<int>{support::kPicFirstNormal});
    try {
        table.SetSmallIcons({support::kPicFirstNormal, 8999});
        ADD_FAILURE() << "no error";
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 53);
    }
    // The first bitmap in the refused list was valid, yet nothing of that list was taken over.
    EXPECT_EQ(table.SmallIcons(), std::vector<int>{support::kPicFirstNormal});
}

TEST_F(ProblemTable, UserTickRaisesItemCheckOnlyOnChange)
{
    table.Add("a");
    std::vector<int> checked;
    table.ItemCheck = [&](int row) { checked.push_back(row); };
    table.UserCheck(0, true);
    // The row is already ticked, so this call raises no second ItemCheck.
    table.UserCheck(0, true);
    EXPECT_EQ(checked, std::vector<int>{0});
    table.SetEnabled(false);
    // A disabled table ignores the user, and the tick from before stays.
    table.UserCheck(0, false);
    EXPECT_TRUE(table.Checked(0));
}

}  // namespace

namespace {

TEST(ListViewDrops, DroppedFilesReachTheHandlerOnlyWhileAccepted)
{
    ui::ListView lvwfilename(nullptr, "lvwfilename");
    std::vector<std::string> dropped;
    lvwfilename.FilesDropped = [&](const std::vector<std::string>& paths) { dropped = paths; };
    // Not accepting yet, so the handler is not called and dropped stays empty.
    lvwfilename.UserDropFiles({"C:\\A.txt"});
    EXPECT_TRUE(dropped.empty());
    lvwfilename.SetAcceptFiles(true);
    // Files and folders arrive together in one call, in the order they were dropped.
    lvwfilename.UserDropFiles({"C:\\Data\\A.txt", "C:\\Data"});
    EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\Data\\A.txt", "C:\\Data"}));
}

}  // namespace
