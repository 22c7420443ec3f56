// frmkelmar through the scripted driver, without a run: its opening, its
// search choices kept in "vb.log", the list toggle, sorting, the hover
// pictures, Exit and the progress timer.
#include <gtest/gtest.h>

#include <set>

#include "OneClickFixture.h"
#include "cleaner/SpecialFolders.h"
#include "ui/Pointer.h"

using namespace cleaner;
using oneclick::OneClickFixture;

namespace {

using OneClickWindow = OneClickFixture;

// The values come out in the order ForEach visits the boxes, so one vector compares a whole array,
// states included: 0 unticked, 1 ticked, 2 greyed.
std::vector<int> Values(const ui::ControlArray<ui::CheckBox>& boxes)
{
    std::vector<int> values;
    boxes.ForEach([&](int, const ui::CheckBox& box) { values.push_back(box.Value()); });
    return values;
}

// Covers the window between its load and the first click on the start image. The timer checks come
// last because firing the timers changes the progress bar.
TEST_F(OneClickWindow, OpensWithTheEmptyProgressListAndTheStartImage)
{
    FrmKelmar& window = Window();
    window.Show();
    EXPECT_EQ(window.Width(), 6750);
    EXPECT_EQ(window.Height(), 6000);
    EXPECT_FALSE(window.ShowInTaskbar());
    EXPECT_EQ(window.Picture(), pictures::kOneClickBackground);
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    std::set<std::string> shown;
    // The candidates include controls that must stay hidden at this point, such as imgcancel and
    // TreeView1, so the comparison fails on an extra control as well as on a missing one. A
    // control left out of this list is not checked at all.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &window.IMGKELMARSCAN, &window.imgexit, &window.lbltotalmemory, &window.views.framain,
             &window.views.lblListOfProblems, &window.views.lblListOfItemsInBackupFile, &window.views.picScanning,
             &window.views.PgbScanning, &window.views.lvwResultProgress, &window.views.TreeView1, &window.ListView1,
             &window.lblRegistryFilesScan, &window.lblstatus, &window.lblsearching, &window.imgcancel,
             &window.imgrepair, &window.lblshoiw, &window.imgclose, &window.lvwErrors,
             &window.lvwRegistryvaluesScan, &window.lblStatusOfActionTaken})
        if (control->ShownOnScreen())
            shown.insert(control->Name());
    EXPECT_EQ(shown, (std::set<std::string>{"IMGKELMARSCAN", "imgexit", "lbltotalmemory", "framain",
                                            "lblListOfProblems", "picScanning", "lvwResultProgress"}));
    EXPECT_EQ(window.views.lblListOfProblems.Caption(), "List of Problems  ");
    EXPECT_EQ(window.views.lvwResultProgress.Count(), 0);
    EXPECT_EQ(window.lbltotalmemory.Caption(), "");
    EXPECT_EQ(window.lblsearching.Caption(), "Searching Files");
    // The progress timer runs from the load, the search's timer waits.
    EXPECT_TRUE(window.views.TmrIncrementProgressBar.Running());
    EXPECT_FALSE(window.Timer1.Running());
    // One firing moves the bar by one step, here from 0 to 1. From 99 the next step goes back to 0
    // instead of on to 100, so the bar runs in a loop with no end of its own.
    driver.FireTimers();
    EXPECT_EQ(window.views.PgbScanning.Value(), 1);
    window.views.PgbScanning.SetValue(99);
    driver.FireTimers();
    EXPECT_EQ(window.views.PgbScanning.Value(), 0);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(OneClickWindow, WithoutSavedChoicesEveryTypeFolderAndFixedDriveIsChosen)
{
    // The file has to be gone before Window() loads the form, because the load is where the
    // choices are read.
    DeleteFileA((programFolder / "vb.log").c_str());
    // The flags are global and outlive a window. Setting them all to not chosen first means that
    // the kJunkChosen values found below can only come from this load.
    JunkTypeFlags.fill(kJunkNotChosen);
    FrmKelmar& window = Window();
    EXPECT_EQ(Values(window.Check1), std::vector<int>(kJunkTypeBoxCount, 1));
    for (std::int16_t flag : JunkTypeFlags)
        EXPECT_EQ(flag, kJunkChosen);
    EXPECT_EQ(Values(window.Check2), std::vector<int>(kFolderBoxCount, 1));
    // C: and D: fixed, Z: a network drive.
    EXPECT_EQ(Values(window.Check3), (std::vector<int>{1, 1, 0}));
    // The count is 2 although Check3 holds three boxes, so it must not be taken for the size of
    // the array.
    EXPECT_EQ(window.DriveCheckCount(), 2);
    // The Temp path carries a closing backslash and the other three folders do not. Code that
    // joins a file name to them has to allow for the difference.
    EXPECT_EQ(TempFolderPath, temp + "\\");
    EXPECT_EQ(RecentFolderPath, recent);
    EXPECT_EQ(CacheFolderPath, cache);
    EXPECT_EQ(CookiesFolderPath, cookies);
    EXPECT_EQ(window.List1.ListCount(), 0);
}

TEST_F(OneClickWindow, TheSavedChoicesAreLoadedAndWrittenBackAsTheyWere)
{
    // Two exclusion entries, junk type 4 and the cookie folder unticked by
    // the history cleaner, the Recent folder greyed by hand, C: unticked.
    const std::string saved =
        "2\r\nC:\\keep\\a.tmp\r\nD:\\keep b.log\r\n11110111111111111111\r\n1210\r\n2\r\n01\r\n";
    // The digits are read by position from 0: the fifth digit of the long line is the 0 that
    // unticks Check1(4), and "1210" gives Check2 its 1, 2, 1, 0. "01" covers C: and D: alone, so
    // the box of Z: has no digit and stays 0.
    WriteChoices(saved);
    FrmKelmar& window = Window();
    EXPECT_EQ(window.Check1(4).Value(), 0);
    EXPECT_EQ(JunkTypeFlags[4], kJunkNotChosen);
    EXPECT_EQ(JunkTypeFlags[3], kJunkChosen);
    EXPECT_EQ(Values(window.Check2), (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(Values(window.Check3), (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(window.List1.ListCount(), 2);

    // Exit works here without a Show before it, and the close writes the file. The text must match
    // to the byte, so the exclusion entries, the greyed 2 and the missing digit for Z: all have to
    // survive the round trip.
    window.imgexit.UserClick();

    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Choices(), saved);
}

TEST_F(OneClickWindow, ItsCloseLeavesChoicesSavedByAnotherWindowSinceItOpened)
{
    // The file as the close finds it, and whether the close writes it.
    const std::string mine = oneclick::kChoicesOfD;
    const std::string newer = "0\r\n00000000000000000000\r\n0000\r\n2\r\n00\r\n";
    struct Case {
        const char* name;
        // An empty optional stands for a file deleted while the window is open, which is different
        // from a file with no text.
        std::optional<std::string> atClose;
        std::string after;
    } cases[] = {
        {"unchanged", mine, mine},
        {"saved anew by the history cleaner", newer, newer},
        {"removed", std::nullopt, mine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before Window() in each round, so that every window loads the same choices and
        // only the step after the load differs between the cases.
        WriteChoices(mine);
        FrmKelmar& window = Window();
        if (c.atClose)
            WriteChoices(*c.atClose);
        else
            DeleteFileA((programFolder / "vb.log").c_str());
        // The click unloads the form, so `window` must not be used after it; only the file is
        // looked at.
        window.imgexit.UserClick();
        EXPECT_EQ(Choices(), c.after);
    }
}

TEST_F(OneClickWindow, TheListToggleShowsTheFoundFilesAloneAndGoesBack)
{
    FrmKelmar& window = Window();
    window.Show();
    // The view a run leaves: frame in front, the list behind it.
    window.found.Add({"a.tmp", "D:\\", 4, "4 Bytes "});
    // No run takes place here, so this call and the three after it set up by hand the state that
    // the toggle starts from.
    window.found.ShowView();
    window.imgrepair.SetVisible(true);
    window.lblshoiw.SetVisible(true);
    window.IMGKELMARSCAN.SetVisible(false);
    // Visible() is the control's own flag and takes no account of what lies in front, so ListView1
    // counts as shown even while the frame covers it.
    auto shown = [&] {
        std::set<std::string> names;
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 &window.views.framain, &window.ListView1, &window.imgrepair, &window.lblshoiw, &window.imgclose,
                 &window.imgexit, &window.lbltotalmemory})
            if (control->Visible())
                names.insert(control->Name());
        return names;
    };
    // Taken before the first click, as the state that the way back is measured against.
    const std::set<std::string> finished = shown();
    EXPECT_EQ(finished, (std::set<std::string>{"framain", "ListView1", "imgrepair", "lblshoiw", "imgexit",
                                               "lbltotalmemory"}));

    Click(window.lblshoiw);
    EXPECT_EQ(shown(), (std::set<std::string>{"ListView1", "imgclose", "imgrepair", "imgexit", "lbltotalmemory"}));
    EXPECT_EQ(window.ListView1.Count(), 1);

    Click(window.imgclose);
    std::set<std::string> back = finished;
    back.erase("ListView1");  // hidden, where the frame covered it
    EXPECT_EQ(shown(), back);
}

TEST_F(OneClickWindow, HeaderClicksSortTheFoundFilesByNameOrSize)
{
    FrmKelmar& window = Window();
    // Added out of order, so that "Abc" below proves a sort. The sizes are chosen so that text and
    // number disagree: 999 is the smallest number, yet "999 Bytes " sorts last as text.
    window.found.Add({"b.tmp", "D:\\", 2000, "1.95 KB "});
    window.found.Add({"A.tmp", "D:\\", 999, "999 Bytes "});
    window.found.Add({"c.TMP", "D:\\", 1536, "1.50 KB "});
    window.found.SetSorted(true);
    auto names = [&] {
        std::string shown;
        for (int i = 0; i < window.ListView1.Count(); ++i)
            shown += window.ListView1.Text(i).substr(0, 1);
        return shown;
    };
    ASSERT_EQ(names(), "Abc");
    struct Case {
        int column;
        const char* order;
    } clicks[] = {
        {0, "cbA"},  // File Name: the other direction
        {1, "cbA"},  // Directory: nothing
        {2, "cbA"},  // Size, ascending: "1.50 KB ", "1.95 KB ", "999 Bytes "
        {2, "Abc"},
    };
    // The clicks act on one window and build on each other, so the rows of the table cannot be
    // reordered. The first Size click starts ascending whatever the direction by name was, and the
    // second one turns it round.
    for (const auto& click : clicks) {
        window.ListView1.UserColumnClick(click.column);
        EXPECT_EQ(names(), click.order) << click.column;
    }
}

TEST_F(OneClickWindow, PicturesUnderTheMouseFollowTheHoverTable)
{
    FrmKelmar& window = Window();
    for (ui::ImageButton* image : {&window.imgcancel, &window.imgrepair, &window.lblshoiw, &window.imgclose})
        image->SetVisible(true);
    std::initializer_list<ui::ImageButton*> all = {&window.IMGKELMARSCAN, &window.imgcancel, &window.imgrepair,
                                                   &window.lblshoiw, &window.imgclose, &window.imgexit};
    auto lit = [&] {
        std::set<std::string> names;
        for (ui::ImageButton* image : all)
            if (image->IsLit())
                names.insert(image->Name());
        return names;
    };
    // Each step: the image the mouse moves over (none: the background),
    // then the images lit.
    struct Step {
        // A Control and not an ImageButton, so that the last step can point at the form itself.
        ui::Control* over;
        std::set<std::string> lit;
    } steps[] = {
        {&window.IMGKELMARSCAN, {"IMGKELMARSCAN"}},
        {&window.imgcancel, {"IMGKELMARSCAN", "imgcancel"}},
        {&window.imgrepair, {"IMGKELMARSCAN", "imgrepair"}},
        {&window.lblshoiw, {"IMGKELMARSCAN", "imgrepair", "lblshoiw"}},
        {&window.imgrepair, {"IMGKELMARSCAN", "imgrepair", "lblshoiw"}},
        {&window.imgclose, {"IMGKELMARSCAN", "lblshoiw"}},
        {&window.imgexit, {"IMGKELMARSCAN", "lblshoiw"}},
        {&window.imgcancel, {"IMGKELMARSCAN", "imgcancel", "lblshoiw"}},
        {&window.IMGKELMARSCAN, {"IMGKELMARSCAN", "lblshoiw"}},
        {&window, {}},
    };
    // What is lit depends on the steps before. IMGKELMARSCAN and lblshoiw stay lit until the mouse
    // reaches the background, while imgrepair stays lit over lblshoiw but goes out over imgclose.
    // imgclose and imgexit do not light up themselves.
    for (const Step& step : steps) {
        step.over->UserMouseMove();
        EXPECT_EQ(lit(), step.lit) << "over " << step.over->Name();
    }
    EXPECT_EQ(window.IMGKELMARSCAN.LitPicture(), 224);
    EXPECT_EQ(window.imgcancel.LitPicture(), 161);
    EXPECT_EQ(window.imgrepair.LitPicture(), 230);
    EXPECT_EQ(window.lblshoiw.LitPicture(), 228);
    EXPECT_EQ(window.imgexit.Picture(), pictures::kClose);
    EXPECT_EQ(window.imgclose.Picture(), pictures::kListClose);
    // Cancel, Repair and Exit show the hand.
    for (ui::Control* image : std::initializer_list<ui::Control*>{&window.imgcancel, &window.imgrepair, &window.imgexit}) {
        // Reset for each image, since a hand left over from the one before would let the check
        // pass without the move having set it.
        window.SetMousePointer(ui::kPointerDefault);
        image->UserMouseMove();
        EXPECT_EQ(window.MousePointer(), ui::kPointerCustom) << image->Name();
    }
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(OneClickWindow, ExitBeforeARunUnloadsAndTheNextOpeningLoadsAfresh)
{
    FrmKelmar& window = Window();
    window.Show();
    // Set by hand to the value a run uses, so that the empty text after Exit shows that the close
    // cleared it.
    registryscan::ScanType = "Kelmar";
    Click(window.imgexit);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_TRUE(registryscan::StopScanning);
    EXPECT_EQ(registryscan::ScanType, "");
    EXPECT_EQ(Choices(), oneclick::kChoicesOfD);

    // `window` is gone by now, and this call loads a new form. The start image and the frame must
    // be back although StopScanning is still set from the Exit.
    FrmKelmar& again = Window();
    EXPECT_TRUE(again.IMGKELMARSCAN.Visible());
    EXPECT_TRUE(again.views.framain.Visible());
}

}  // namespace
