/*
 * Exercises the controls without a form and mostly without a parent, through two ways in: setters,
 * as program code uses them, and User... calls, which act as the person at the screen. The tests
 * count events to settle when one is raised, and compare error numbers for bad arguments. Most
 * controls need nothing else; the file dialog takes its answers from a scripted driver.
 */
#include <gtest/gtest.h>

#include "support/ScriptedDriver.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommonDialog.h"
#include "ui/ControlArray.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

namespace {

// Turns a thrown error into its number, with 0 meaning that nothing was thrown. Exceptions of
// other types pass through and fail the test.
int ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const foundation::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(CheckBox, ValueSetInCodeRaisesClickOnlyWhenItChanges)
{
    ui::CheckBox box(nullptr, "chkTakeBackup");
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.SetValue(1);
    box.SetValue(1);
    EXPECT_EQ(clicks, 1);
    box.UserClick();  // the user unticks it
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ErrorOf([&] { box.SetValue(3); }), 380);
    // A disabled box ignores the user altogether: neither the value nor the click count moves.
    box.SetEnabled(false);
    box.UserClick();
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(OptionButton, OneSetPerContainerAndClickOnlyForTheSetOne)
{
    ui::Frame first(nullptr, "fraA");
    ui::Frame second(nullptr, "fraB");
    // The parent decides the group: a and b share a frame and exclude each other, while c stands
    // alone in the second.
    ui::OptionButton a(&first, "optA"), b(&first, "optB"), c(&second, "optC");
    std::string clicked;
    a.Click = [&] { clicked += "a"; };
    b.Click = [&] { clicked += "b"; };
    c.Click = [&] { clicked += "c"; };
    a.SetValue(true);
    c.SetValue(true);
    b.UserClick();
    b.SetValue(true);  // no change
    // Choosing b clears a, but a raises no click for it; otherwise the string would hold a second
    // "a".
    EXPECT_EQ(clicked, "acb");
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value());  // another group
    // Clearing the chosen button raises nothing either, and the group may be left with none set.
    b.SetValue(false);
    EXPECT_EQ(clicked, "acb");
}

TEST(TextBox, ChangeOnlyWhenTheTextDiffersAndNotWhenLocked)
{
    ui::TextBox text(nullptr, "txtvolumename");
    int changes = 0;
    text.Change = [&] { ++changes; };
    text.SetText("C:");
    text.SetText("C:");
    text.UserType("D:");
    text.SetLocked(true);
    text.UserType("E:");
    EXPECT_EQ(text.Text(), "D:");
    // Counted are "" to "C:" and "C:" to "D:". The repeated "C:" is no change, and typing "E:"
    // into the locked box is dropped.
    EXPECT_EQ(changes, 2);
}

TEST(ItemLists, ListIndexSetInCodeRaisesClickAndBadIndexesRaise381)
{
    ui::ComboBox combo(nullptr, "cbodrives");
    ui::ListBox list(nullptr, "List1");
    // Both controls are cast to their common base so that one loop can check that they behave
    // alike.
    for (ui::ItemList* items : {static_cast<ui::ItemList*>(&combo), static_cast<ui::ItemList*>(&list)}) {
        int clicks = 0;
        items->Click = [&] { ++clicks; };
        items->AddItem("C: ");
        items->AddItem("D: DATA");
        EXPECT_EQ(items->ListIndex(), -1);
        EXPECT_EQ(items->Text(), "");
        items->SetListIndex(0);
        items->SetListIndex(0);
        EXPECT_EQ(clicks, 1);
        items->UserChoose(1);
        EXPECT_EQ(items->Text(), "D: DATA");
        EXPECT_EQ(clicks, 2);
        // With two items the valid positions are 0 and 1, so 2 is the first one refused.
        EXPECT_EQ(ErrorOf([&] { items->SetListIndex(2); }), 381);
        EXPECT_EQ(ErrorOf([&] { items->List(-1); }), 381);
        // Item 1 was chosen; with item 0 gone it moves up, and the index goes from 1 to 0 with it.
        items->RemoveItem(0);
        EXPECT_EQ(items->ListIndex(), 0);  // follows its item
        items->Clear();
        EXPECT_EQ(items->ListIndex(), -1);
    }
}

TEST(ListBox, ExtendedSelectionAndTabStops)
{
    ui::ListBox list(nullptr, "List1");
    list.SetMultiSelect(ui::MultiSelect::Extended);
    for (const char* port : {"LPT1:\tLocal", "COM1:\tLocal", "FILE:\tLocal"})
        list.AddItem(port);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_FALSE(list.Selected(1));
    // Marks were on 0 and 2. After the removal the old item 1 is at 0, unmarked, and the old item
    // 2 is at 1, still marked.
    list.RemoveItem(0);  // the marks stay with their items
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
    list.SetTabStops({65, 129, 188});
    EXPECT_EQ(list.TabStops(), (std::vector<int>{65, 129, 188}));
}

TEST(TreeView, NodesWithKeysParentsAndExpansion)
{
    ui::TreeView tree(nullptr, "TreeView1");
    // Add returns the index by which the node is addressed later; a parent of -1 makes it a root.
    int root = tree.Add("Application Paths", -1, "s1");
    int other = tree.Add("Help Files");
    int child = tree.Add("C:\\gone.exe", root);
    tree.Add("C:\\also.exe", root);
    EXPECT_EQ(tree.Roots(), (std::vector<int>{root, other}));
    EXPECT_EQ(tree.ChildrenOf(root).size(), 2u);
    EXPECT_EQ(tree.GetNode(child).parent, root);
    EXPECT_EQ(tree.Find("s1"), root);
    EXPECT_EQ(tree.Find("none"), -1);
    EXPECT_FALSE(tree.GetNode(root).expanded);  // added collapsed
    tree.SetExpanded(root, true);
    EXPECT_TRUE(tree.GetNode(root).expanded);
    // A key may be used once in the tree, and a parent must be an existing node; the two mistakes
    // have different numbers.
    EXPECT_EQ(ErrorOf([&] { tree.Add("x", -1, "s1"); }), 35602);
    EXPECT_EQ(ErrorOf([&] { tree.Add("x", 99); }), 35600);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
}

TEST(TabStrip, OnlyTheFrontPageShowsAndChangingTabRaisesClick)
{
    ui::TabStrip tabs(nullptr, "SSTab1", {120, 840, 6495, 5055}, {"Overview", "Windows", "Memory"});
    ui::Frame fraoverview(&tabs.Page(0), "fraoverview", {120, 360, 6255, 1335});
    ui::Frame frawindows(&tabs.Page(1), "frawindows", {120, 480, 6255, 1695});
    int clicks = 0;
    tabs.Click = [&] { ++clicks; };
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_TRUE(fraoverview.ShownOnScreen());
    EXPECT_FALSE(frawindows.ShownOnScreen());
    tabs.SetTab(1);
    // Setting the tab that is already in front raises no second click.
    tabs.SetTab(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(fraoverview.ShownOnScreen());
    EXPECT_TRUE(frawindows.ShownOnScreen());
    // Three tabs are numbered 0 to 2, so 3 is out of range.
    EXPECT_EQ(ErrorOf([&] { tabs.SetTab(3); }), 380);
}

TEST(CommonDialog, OpenFileAnsweredByTheDriverWithMultipleSelection)
{
    support::ScriptedDriver driver;
    ui::CommonDialog dialog(nullptr, "cdlfileopen");
    dialog.CancelError = true;
    dialog.Filter = "All Files|*.*";
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    dialog.MaxFileSize = 4096;
    driver.AnswerOpen({"C:\\Data\\A.txt", "C:\\Data\\b.doc"});
    dialog.ShowOpen();
    // Several files come back as the folder, then the bare names, separated by zero bytes: 7 + 1 +
    // 5 + 1 + 5 = 19. The length is passed because the string would otherwise end at the first
    // zero.
    EXPECT_EQ(dialog.FileName, std::string("C:\\Data\0A.txt\0b.doc", 19));
    driver.AnswerOpen({"C:\\one.txt"});
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "C:\\one.txt");
    driver.CancelOpen();
    // Cancelling raises an error because CancelError is set, and FileName keeps the earlier
    // choice.
    EXPECT_EQ(ErrorOf([&] { dialog.ShowOpen(); }), 32755);
    EXPECT_EQ(dialog.FileName, "C:\\one.txt");
    ASSERT_EQ(driver.OpenRequests().size(), 3u);
    // OFN_EXPLORER is 0x80000 and OFN_ALLOWMULTISELECT 0x200, so the flags reach the dialog
    // unchanged.
    EXPECT_EQ(driver.OpenRequests()[0].flags, 0x80200u);
    EXPECT_EQ(driver.OpenRequests()[0].maxFileSize, 4096);
}

TEST(ControlArray, ElementsLoadedAtRunTimeByIndex)
{
    ui::Frame fradrives(nullptr, "fradrives");
    ui::ControlArray<ui::CheckBox> Check3(&fradrives, "Check3");
    Check3.Load(0, {240, 360, 2535, 255});
    Check3.Load(1, {240, 720, 2535, 255});
    Check3.Load(2, {240, 1080, 2535, 255}).SetCaption("E:");
    EXPECT_EQ(Check3.Count(), 3);
    EXPECT_EQ(Check3.UBound(), 2);
    EXPECT_EQ(Check3(2).Caption(), "E:");
    EXPECT_EQ(Check3(2).Name(), "Check3(2)");
    // Loading an index twice is refused with 360, while using one that is not loaded gives 340.
    EXPECT_EQ(ErrorOf([&] { Check3.Load(1, {}); }), 360);
    Check3.Unload(2);
    EXPECT_EQ(ErrorOf([&] { Check3(2); }), 340);
    // Three boxes were loaded and one unloaded. The frame must lose the unloaded box, and the
    // refused second Load must not have added one.
    EXPECT_EQ(fradrives.Children().size(), 2u);
}

}  // namespace
