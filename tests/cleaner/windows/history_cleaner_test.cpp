// frmfilesdelete through the scripted driver: its set-up, tabs, saved
// choices, search and deletion images, sorting, hovers and closing.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "HistoryCleanerFixture.h"
#include "cleaner/Deletion.h"
#include "cleaner/SpecialFolders.h"
#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "ui/Pointer.h"

using namespace cleaner;

namespace {

using HistoryCleaner = HistoryCleanerFixture;

// Gives the caption of each drive box in ForEach's order, hidden boxes included, so a box without
// a drive shows up as an empty string and a comparison also checks how many boxes there are.
std::vector<std::string> Captions(const FrmFilesDelete& window)
{
    std::vector<std::string> captions;
    window.Check3.ForEach([&](int, const ui::CheckBox& box) { captions.push_back(box.Caption()); });
    return captions;
}

// This test writes no vb.log first, so what it checks are the choices of an opening without saved
// ones: each type and folder box ticked, and the drives ticked by their kind.
TEST_F(HistoryCleaner, OpensWithItsChoicesAndTheFirstTab)
{
    FrmFilesDelete& window = Window();
    EXPECT_EQ(window.Width(), 9030);
    EXPECT_EQ(window.Height(), 6015);
    EXPECT_FALSE(window.ShowInTaskbar());
    EXPECT_EQ(window.Label1.Caption(), "Select the type of files you want to clean:");
    EXPECT_TRUE(window.fratypeoffiles.Visible());
    EXPECT_FALSE(window.fradirectories.Visible());
    EXPECT_FALSE(window.fradrives.Visible());
    EXPECT_FALSE(window.ListView1.Visible());
    EXPECT_FALSE(window.lblsearching.Visible());
    EXPECT_EQ(window.lblsearching.Caption(), "Searching Files");
    EXPECT_EQ(window.lbltotalmemory.Caption(), "");
    EXPECT_FALSE(window.Timer1.Running());
    for (ui::ImageButton* image : {&window.imgtypeoffiles, &window.imgdirectories, &window.imgdrives, &window.Image1,
                                   &window.imgsearch, &window.imgstop, &window.imgdelete, &window.imglomarin,
                                   &window.imgexit, &window.imghidefiles})
        EXPECT_TRUE(image->Enabled()) << image->Name();
    window.Check1.ForEach([](int i, const ui::CheckBox& box) { EXPECT_EQ(box.Value(), 1) << i; });
    window.Check2.ForEach([](int i, const ui::CheckBox& box) { EXPECT_EQ(box.Value(), 1) << i; });
    for (std::int16_t flag : JunkTypeFlags)
        EXPECT_EQ(flag, kJunkChosen);
    // C: fixed, D: a CD-ROM drive, E: fixed, Z: network.
    EXPECT_EQ(Captions(window), (std::vector<std::string>{"C: Drive ", "Drive D:(CD-ROM Drive)", "E: Drive ", ""}));
    EXPECT_EQ(window.Check3(2).Top(), 975);
    // One less than the number of boxes that carry a drive: C:, D: and E: have the indexes 0 to 2,
    // and the fourth box, without a caption, does not count.
    EXPECT_EQ(window.DriveCheckCount(), 2);
    std::vector<int> values;
    std::vector<bool> shown;
    window.Check3.ForEach([&](int, const ui::CheckBox& box) {
        values.push_back(box.Value());
        shown.push_back(box.Visible());
    });
    // The CD-ROM drive starts unticked but its box is shown, so the user can still choose it; the
    // box without a caption is both unticked and hidden.
    EXPECT_EQ(values, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(TempFolderPath, temp + "\\");
    EXPECT_EQ(RecentFolderPath, recent);
    EXPECT_EQ(CacheFolderPath, cache);
    EXPECT_EQ(CookiesFolderPath, cookies);
    EXPECT_TRUE(driver.Boxes().empty());
}

// Clicks through the tabs in one window. The type tab comes last because its view is already
// showing on opening, where a first click on it would change nothing.
TEST_F(HistoryCleaner, EachTabShowsItsViewAndPrompt)
{
    FrmFilesDelete& window = Window();
    struct Case {
        ui::ImageButton& tab;
        ui::Control& view;
        const char* prompt;
    } cases[] = {
        {window.imgdirectories, window.fradirectories, "Select the directories you want to clean:"},
        {window.imgdrives, window.fradrives, "Select the drives you want to scan:"},
        {window.Image1, window.ListView1, "Search Results: "},
        {window.imgtypeoffiles, window.fratypeoffiles, "Select the type of files you want to clean:"},
    };
    for (const auto& c : cases) {
        c.tab.UserClick();
        // All four views are looked at after each click, so a view left showing from the tab
        // before fails as surely as one that does not appear.
        for (ui::Control* view : std::initializer_list<ui::Control*>{&window.fratypeoffiles, &window.fradirectories,
                                                                     &window.fradrives, &window.ListView1})
            EXPECT_EQ(view->Visible(), view == &c.view) << c.tab.Name() << " " << view->Name();
        EXPECT_EQ(window.Label1.Caption(), c.prompt);
    }
}

// Follows three unticked boxes through vb.log, from a window that closes to the next one that
// opens.
TEST_F(HistoryCleaner, TheChoicesComeBackAtTheNextOpening)
{
    FrmFilesDelete& window = Window();
    window.Check1(4).UserClick();
    EXPECT_EQ(JunkTypeFlags[4], kJunkNotChosen);
    window.Check2(3).UserClick();
    window.Check3(2).UserClick();  // E:, behind the CD-ROM drive
    window.imgexit.UserClick();
    ASSERT_EQ(ui::LoadedInstance<FrmFilesDelete>(), nullptr);
    // The lines are the number of exclusion entries, a digit for each type box (0 at index 4), a
    // digit for each folder box (0 at index 3), the number of drive digits, and those digits.
    // "100" is C: ticked, D: unticked from the start and E: unticked by the click.
    EXPECT_EQ(support::ReadFile(programFolder / "vb.log"),
              "0\r\n11110111111111111111\r\n1110\r\n3\r\n100\r\n");

    // JunkTypeFlags lives outside the window and would still hold what the first click left there.
    // The table is set up afresh so that the flag checked below has to come from vb.log.
    InitJunkTable();
    FrmFilesDelete& again = Window();
    EXPECT_EQ(again.Check1(4).Value(), 0);
    EXPECT_EQ(JunkTypeFlags[4], kJunkNotChosen);
    EXPECT_EQ(again.Check2(3).Value(), 0);
    EXPECT_EQ(again.Check3(2).Value(), 0);
    EXPECT_EQ(again.Check3(0).Value(), 1);
}

TEST_F(HistoryCleaner, SearchShowsItsStateAndItsResults)
{
    // The files are put in neither name nor size order, and with mixed case in names and
    // extensions, so the list checked at the end shows that both matching and sorting ignore case.
    cleanertest::Put(e.Root(), "b.tmp", std::string(2000, 'b'));
    cleanertest::Put(e.Root(), "A.tmp", std::string(999, 'a'));
    cleanertest::Put(e.Root(), "c.TMP", std::string(1536, 'c'));
    FrmFilesDelete& window = WindowSearchingE();
    bool checked = false;
    // The search runs to its end inside UserClick, so its state in between can only be seen from a
    // callback at one of its yields. It has to be registered before the click.
    driver.AtYield(2, [&] {
        checked = true;
        EXPECT_FALSE(window.imgsearch.Enabled());
        EXPECT_TRUE(window.imgstop.Enabled());
        EXPECT_FALSE(window.imgdelete.Enabled());
        EXPECT_EQ(window.MousePointer(), ui::kPointerHourglass);
        EXPECT_TRUE(window.ListView1.Visible());
        EXPECT_TRUE(window.lblsearching.Visible());
        EXPECT_EQ(window.Label1.Caption(), "Search Results: ");
        EXPECT_TRUE(window.Timer1.Running());
        // The label gets its path from the timer, which the test fires by hand here. rfind with
        // position 0 asks whether the caption starts with "E:\"; otherwise it gives npos.
        driver.FireTimers();
        EXPECT_EQ(window.lblsearching.Caption().rfind("E:\\", 0), 0u);
    });
    window.imgsearch.UserClick();
    // Without this check, a search that never reached its second yield would skip all the
    // expectations in the callback and still pass.
    EXPECT_TRUE(checked);

    EXPECT_TRUE(window.imgsearch.Enabled());
    EXPECT_FALSE(window.imgstop.Enabled());
    EXPECT_TRUE(window.imgdelete.Enabled());
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    EXPECT_FALSE(window.lblsearching.Visible());
    EXPECT_FALSE(window.Timer1.Running());
    EXPECT_TRUE(window.ListView1.Visible());
    std::vector<std::string> names;
    for (int i = 0; i < window.ListView1.Count(); ++i)
        names.push_back(window.ListView1.Text(i));
    EXPECT_EQ(names, (std::vector<std::string>{"A.tmp", "b.tmp", "c.TMP"}));
    EXPECT_EQ(window.lbltotalmemory.Caption(), "Total wasted size: " + FormatFileSize(999 + 2000 + 1536) + " - 3 File(s)");
}

// Stop is clicked from inside the running search. The images change back within that click,
// although the search itself returns only later.
TEST_F(HistoryCleaner, StopGivesTheImagesBackAtOnce)
{
    for (const char* name : {"1.tmp", "2.tmp", "3.tmp"})
        cleanertest::Put(e.Root(), name);
    FrmFilesDelete& window = WindowSearchingE();
    driver.AtYield(2, [&] {
        window.imgstop.UserClick();
        EXPECT_TRUE(window.imgsearch.Enabled());
        EXPECT_FALSE(window.imgstop.Enabled());
        EXPECT_TRUE(window.imgdelete.Enabled());
        EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
        // The stopped run is still unwinding: Search starts nothing.
        window.imgsearch.UserClick();
    });
    window.imgsearch.UserClick();
    // Of three matching files only one is listed: the stop at the second yield keeps the others
    // out, and the Search click made there neither restarts the run nor clears the list. The total
    // is still written for what was found.
    EXPECT_EQ(window.found.Count(), 1);
    EXPECT_FALSE(window.lbltotalmemory.Caption().empty());
}

// The expected orders fit one direction shared by both columns and flipped by each sorting click.
// The Directory click must not flip it, or the first Size click after it would sort upwards and
// give "cbA".
TEST_F(HistoryCleaner, HeaderClicksSortByNameOrSizeTextInTurn)
{
    cleanertest::Put(e.Root(), "b.tmp", std::string(2000, 'b'));
    cleanertest::Put(e.Root(), "A.tmp", std::string(999, 'a'));
    cleanertest::Put(e.Root(), "c.TMP", std::string(1536, 'c'));
    FrmFilesDelete& window = WindowSearchingE();
    window.imgsearch.UserClick();
    // The first letter of each row is enough to tell the three files apart, so an order reads as a
    // short string.
    auto names = [&] {
        std::string shown;
        for (int i = 0; i < window.ListView1.Count(); ++i)
            shown += window.ListView1.Text(i).substr(0, 1);
        return shown;
    };
    ASSERT_EQ(names(), "Abc");
    // Size sorts by the text shown, not by the number of bytes: 2000 / 1024 is "1.95 KB " and 1536
    // / 1024 is "1.50 KB ", so "999 Bytes " comes first going down. By bytes the same click would
    // give "bcA".
    struct Case {
        int column;
        const char* order;
    } clicks[] = {
        {0, "cbA"},  // File Name: the other direction
        {0, "Abc"},
        {1, "Abc"},  // Directory: nothing
        {2, "Abc"},  // Size, descending: "999 Bytes ", "1.95 KB ", "1.50 KB "
        {2, "cbA"},
    };
    for (const auto& click : clicks) {
        window.ListView1.UserColumnClick(click.column);
        EXPECT_EQ(names(), click.order) << click.column;
    }
    // During a run a click only chooses the order the end of the run uses.
    driver.AtYield(2, [&] { window.ListView1.UserColumnClick(0); });
    window.imgsearch.UserClick();
    EXPECT_EQ(names(), "cbA");
}

TEST_F(HistoryCleaner, PicturesUnderTheMouse)
{
    FrmFilesDelete& window = Window();
    // The close image is left out because hovering over it changes no picture. The array behind
    // the list lives as long as `all`, so the lambda below can walk it by reference.
    std::initializer_list<ui::ImageButton*> all = {&window.imgtypeoffiles, &window.imgdirectories, &window.imgdrives,
                                                   &window.Image1,         &window.imgsearch,      &window.imgstop,
                                                   &window.imgdelete,      &window.imglomarin,     &window.imghidefiles};
    auto lit = [&] {
        std::set<std::string> names;
        for (ui::ImageButton* image : all)
            if (image->IsLit())
                names.insert(image->Name());
        return names;
    };
    window.imglomarin.UserMouseMove();
    EXPECT_EQ(lit(), std::set<std::string>{"imglomarin"});
    EXPECT_EQ(window.imglomarin.Picture(), 206);
    // One of the first seven lights alone among them; imglomarin stays.
    window.SetMousePointer(ui::kPointerHourglass);
    window.imgdrives.UserMouseMove();
    // Lighting one of the seven puts out only the others of that group, so imglomarin, lit before,
    // is still in the set; in the next step imgdrives goes out and imglomarin stays again.
    EXPECT_EQ(lit(), (std::set<std::string>{"imgdrives", "imglomarin"}));
    EXPECT_EQ(window.imgdrives.Picture(), 192);
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    window.imgdelete.UserMouseMove();
    EXPECT_EQ(lit(), (std::set<std::string>{"imgdelete", "imglomarin"}));
    EXPECT_EQ(window.imgdelete.Picture(), 167);
    // The close image changes no picture; the background puts all back.
    window.imgexit.UserMouseMove();
    EXPECT_EQ(window.imgexit.Picture(), pictures::kClose);
    EXPECT_EQ(lit(), (std::set<std::string>{"imgdelete", "imglomarin"}));
    // The pointer is set to the hourglass again because the hover over imgdrives has already put
    // it back; otherwise the default pointer checked below would prove nothing about the
    // background.
    window.SetMousePointer(ui::kPointerHourglass);
    window.UserMouseMove();
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    // The file hider lights alone, as the user-profile tool does.
    window.imghidefiles.UserMouseMove();
    EXPECT_EQ(lit(), std::set<std::string>{"imghidefiles"});
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(HistoryCleaner, TheFileHiderImageOpensTheFileHiderItWasHanded)
{
    FrmFilesDelete& window = Window();
    int opened = 0;
    // The click reaches the file hider through this handler. It holds `opened` by reference, so it
    // must not be called after the test has returned.
    window.openFileHider = [&] { ++opened; };
    window.imghidefiles.UserClick();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(HistoryCleaner, ClosingDuringASearchEndsItAndTheWindowGoesWhenItHasUnwound)
{
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"})
        cleanertest::Put(temp, name);
    cleanertest::Put(e.Root(), "e.tmp");
    FrmFilesDelete& window = Window();
    // With C: unticked, and D: unticked from the start, the run covers the special folders and E:
    // only. That makes five files, more than the three yields reached before the close.
    window.Check3(0).SetValue(0);
    bool unloadedAtOnce = false;
    driver.AtYield(3, [&] {
        window.imgexit.UserClick();
        // Runs while the search is still on the call stack. The window must already count as
        // unloaded, yet its object must still exist, since the search and this very line go on
        // using it.
        unloadedAtOnce = ui::LoadedInstance<FrmFilesDelete>() == nullptr && !window.Loaded();
    });
    window.imgsearch.UserClick();
    // From here on `window` is not touched, because the object may be gone once the search has
    // returned. The checks go through LoadedInstance, the global SearchRunning and the driver
    // instead.
    EXPECT_TRUE(unloadedAtOnce);
    EXPECT_EQ(ui::LoadedInstance<FrmFilesDelete>(), nullptr);
    EXPECT_FALSE(SearchRunning);
    // Nothing was visited after the close.
    EXPECT_EQ(driver.Yields(), 3);
    // Closing in the middle of a search still saves the choices.
    EXPECT_TRUE(support::Exists(programFolder / "vb.log"));
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(HistoryCleaner, DeleteRemovesTheFoundFilesAndSaysHowMany)
{
    cleanertest::Put(e.Root(), "a.tmp");
    cleanertest::Put(e.Root(), "b.bak");
    cleanertest::Put(e.Root(), "keep.txt");
    FrmFilesDelete& window = WindowSearchingE();
    window.imgsearch.UserClick();
    // The summary's figures rest on this count: a.tmp and b.bak are listed, while keep.txt matches
    // no junk type and has to survive the deletion.
    ASSERT_EQ(window.found.Count(), 2);
    window.imgdelete.UserClick();
    EXPECT_EQ(cleanertest::FilesBelow(e.Root()), std::set<std::string>{"keep.txt"});
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Summary:\r\rTotal file(s):\t2\r\rDeleted file(s):\t2\r\r"
                                      "Skipped file(s) (Read Only/Sharing Violation):\t0");
    EXPECT_EQ(window.ListView1.Count(), 0);
    EXPECT_EQ(window.lbltotalmemory.Caption(), "");
}

// A USB stick F: behind C:, the CD-ROM drive D: and E: has a hidden box,
// whatever tick the saved choices give it (put there by hand, or saved
// while F: was a fixed drive, whose box is shown): the search passes it
// over and Delete leaves its files as they were. Its caption, the count and
// the saved digits stay.
TEST_F(HistoryCleaner, ADriveWhoseBoxIsNotShownIsNeitherSearchedNorCleaned)
{
    // C: and D: unticked, E: and F: ticked.
    const std::string choices = "0\r\n11111111111111111111\r\n1111\r\n4\r\n0011\r\n";
    // Both rounds reach the same vb.log by different ways, and everything after the check of its
    // contents is the same for both.
    for (bool fixedWhenSaved : {false, true}) {
        SCOPED_TRACE(fixedWhenSaved ? "F: fixed when the choices were saved" : "F: ticked in the file by hand");
        // An optional lets F: change from fixed to removable within a round. Its end at the bottom
        // of the loop takes the drive away, so the next round starts without F:.
        std::optional<support::ScopedDrive> f;
        // The second round needs an opening without saved choices. With the first round's file
        // still there, C: would open unticked and the click below would tick it, saving "1011"
        // instead of "0011".
        DeleteFileA((programFolder / "vb.log").c_str());
        if (fixedWhenSaved) {
            f.emplace('F', support::DriveKind::Fixed, fixtures.Path());
            FrmFilesDelete& before = Window();
            ASSERT_TRUE(before.Check3(3).Visible());
            before.Check3(0).UserClick();
            before.imgexit.UserClick();
            f.reset();
        } else {
            support::WriteFile(programFolder / "vb.log", choices);
        }
        ASSERT_EQ(support::ReadFile(programFolder / "vb.log"), choices);
        // Its folder outside the temporary folder, which is searched.
        f.emplace('F', support::DriveKind::Removable, fixtures.Path());
        // Both extensions are ones the search lists on a ticked drive, so either file would turn
        // up if F: were searched. The hidden attribute also shows whether the deletion changed
        // anything about a file it left in place.
        const std::string photos = f->Root() + "photos.bak", session = f->Root() + "session.tmp";
        cleanertest::Put(f->Root(), "photos.bak", "photos");
        cleanertest::Put(f->Root(), "session.tmp", "session");
        SetFileAttributesA(photos.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
        // Put anew in each round, because the round's own deletion removes it.
        cleanertest::Put(e.Root(), "e.tmp");
        InitJunkTable();
        FrmFilesDelete& window = Window();
        EXPECT_EQ(Captions(window), (std::vector<std::string>{"C: Drive ", "Drive D:(CD-ROM Drive)", "E: Drive ",
                                                              "F: Drive (Removeable Drive)", ""}));
        // The saved digit ticks the box even though it is hidden, so the tick alone cannot decide
        // what is searched; the search has to go by whether the box is shown as well.
        EXPECT_EQ(window.Check3(3).Value(), ui::CheckBox::kChecked);
        EXPECT_FALSE(window.Check3(3).Visible());
        EXPECT_EQ(window.DriveCheckCount(), 3);
        // The driver keeps its boxes across both rounds, so the second round starts with the
        // summary of the first and has to count from there.
        const std::size_t boxes = driver.Boxes().size();

        window.imgsearch.UserClick();
        std::set<std::string> found;
        for (const FoundFile& file : window.found.Files())
            found.insert(file.Path());
        // The saved choices tick the special folders too, but those are empty, so the file on E:
        // is the only result.
        EXPECT_EQ(found, std::set<std::string>{"E:\\e.tmp"});
        window.imgdelete.UserClick();

        ASSERT_EQ(driver.Boxes().size(), boxes + 1);
        EXPECT_EQ(driver.Boxes().back().text, SummaryText({1, 1, 0}));
        EXPECT_EQ(cleanertest::FilesBelow(f->Root()), (std::set<std::string>{"photos.bak", "session.tmp"}));
        EXPECT_EQ(support::ReadFile(photos), "photos");
        EXPECT_EQ(support::ReadFile(session), "session");
        EXPECT_EQ(GetFileAttributesA(photos.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
        window.imgexit.UserClick();
        // Saving writes the hidden box's tick back as it was read, so the choice for F: outlasts a
        // session in which the user could not see it.
        EXPECT_EQ(support::ReadFile(programFolder / "vb.log"), choices);
    }
}

// Whether lomarin.exe exists is decided at each click: the first finds nothing and stays silent,
// the second, in the same window, starts it. The driver records the call instead of running it, so
// two bytes will do as the program.
TEST_F(HistoryCleaner, TheUserProfileToolStartsByItsFullPathWhenItIsThere)
{
    FrmFilesDelete& window = Window();
    window.imglomarin.UserClick();
    EXPECT_TRUE(driver.ShellCalls().empty());
    support::WriteFile(programFolder / "lomarin.exe", "MZ");
    window.imglomarin.UserClick();
    ASSERT_EQ(driver.ShellCalls().size(), 1u);
    const support::RecordedShell& call = driver.ShellCalls()[0];
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, programFolder.Path() + "\\lomarin.exe");
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.folder, "");
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace

namespace {

// The history cleaner whose unloading fails once the choices are saved.
class FailingHistoryCleaner : public FrmFilesDelete {
public:
    // Replaces the window's handler without calling it. The test below still finds vb.log, so the
    // saving does not depend on this handler.
    void Form_Unload(bool&) override { foundation::Raise(70, "Permission denied"); }
};

// "vb.log" cannot be written (a folder stands in its place): the error box
// of every window says why, and the window closes all the same.
TEST_F(HistoryCleaner, ChoicesThatCannotBeSavedAreReportedAndTheWindowClosesAnyway)
{
    // The folder is there before the window opens, so loading meets it too. The single box
    // expected below means that loading says nothing about it and only the saving reports.
    support::MakeFolder(programFolder / "vb.log");
    FrmFilesDelete& window = Window();
    window.imgexit.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text,
              "The following error occured:\r\r" + foundation::SystemMessage(ERROR_ACCESS_DENIED));
    // 5 is the value of ERROR_ACCESS_DENIED, which Windows gives when a folder is opened as a file
    // for writing.
    EXPECT_EQ(driver.Boxes()[0].caption, "Error: 5");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(ui::LoadedInstance<FrmFilesDelete>(), nullptr);
}

// A failure of the close image's own work shows this window's variant of
// the box, with a blank after the colon.
TEST_F(HistoryCleaner, TheCloseImagesOwnBoxHasABlankAfterTheColon)
{
    // Asks for the derived class and loads it by hand, because Window() would give a plain
    // FrmFilesDelete and the failing handler would never run.
    FailingHistoryCleaner& window = ui::Instance<FailingHistoryCleaner>();
    window.Load();
    window.imgexit.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "The following error occured: \r\rPermission denied");
    EXPECT_EQ(driver.Boxes()[0].caption, "Error: 70");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    // The choices are on disk although the unloading failed, so they were saved before the error
    // was raised.
    EXPECT_TRUE(support::Exists(programFolder / "vb.log"));
}

}  // namespace
