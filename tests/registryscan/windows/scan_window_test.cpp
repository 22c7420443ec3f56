// The scan window through its handlers: its start state, both runs over the
// real scanned roots and made drives, the problem tree, Cancel and Exit at a
// pump of the run, the timer and the hover pictures.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ScanWindowFixture.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace scanwindows {
namespace {

using Names = std::vector<std::string>;

// The names of the controls of `window` that are visible, of those given.
Names VisibleOf(std::initializer_list<ui::Control*> controls)
{
    // Names keep the order of the arguments, so an expected list has to follow that order as well.
    Names names;
    for (ui::Control* control : controls)
        if (control->Visible())
            names.push_back(control->Name());
    return names;
}

Names VisibleViews(FrmScan& w)
{
    // This order is the one every expected list in these tests follows. A control missing here
    // goes unnoticed by them, which is why lblterrors is checked on its own.
    return VisibleOf({&w.views.framain, &w.views.picScanning, &w.views.PgbScanning, &w.views.lvwResultProgress,
                      &w.views.TreeView1, &w.views.lblListOfProblems, &w.views.lblListOfItemsInBackupFile, &w.lvwErrors,
                      &w.lblTotalErrors, &w.lblStatusOfActionTaken, &w.lblRegistryScan, &w.lblRegistryFilesScan,
                      &w.imgexit, &w.imgharddisk, &w.imgregistry, &w.CMDRESTORE, &w.cmdrestorenow, &w.imgrepair,
                      &w.imgcancel});
}

Names RootTexts(const ui::TreeView& tree)
{
    Names texts;
    for (int root : tree.Roots())
        texts.push_back(tree.GetNode(root).text);
    return texts;
}

Names ChildTexts(const ui::TreeView& tree, int root)
{
    Names texts;
    for (int child : tree.ChildrenOf(root))
        texts.push_back(tree.GetNode(child).text);
    return texts;
}

// The KeyValues of the problem rows of `section`, in table order.
Names KeyValuesOf(const ui::ListView& problems, const std::string& section)
{
    Names values;
    for (int row = 0; row < problems.Count(); ++row)
        if (problems.SubItem(row, kProblemSection) == section)
            values.push_back(problems.SubItem(row, kProblemKeyValue));
    return values;
}

// Used where a run over the real registry may find more than the test planted, so that membership
// can be checked but not an exact list.
bool Holds(const Names& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Looks for the window's own timer by address among those the driver reports as running.
bool TimerRunning(support::ScriptedDriver& driver, FrmScan& w)
{
    const auto& timers = driver.RunningTimers();
    return std::find(timers.begin(), timers.end(), &w.views.TmrIncrementProgressBar) != timers.end();
}

using ScanWindow = ScanWindowTest;

TEST_F(ScanWindow, LoadsWithItsProgressListAndNoImageButExit)
{
    FrmScan& w = Window();
    EXPECT_EQ(w.Caption(), "Vennacor Brindoll - Scaning System");
    EXPECT_FALSE(w.ShowInTaskbar());
    // The progress list is already visible while its bar is not, although the timer behind the bar
    // runs from loading on.
    EXPECT_EQ(VisibleViews(w), (Names{"framain", "picScanning", "lvwResultProgress", "lblListOfProblems", "imgexit"}));
    EXPECT_EQ(w.views.lblListOfProblems.Caption(), "List of Problems  ");
    EXPECT_TRUE(w.lblterrors.Visible());
    EXPECT_EQ(w.lblterrors.Caption(), "");
    EXPECT_EQ(w.views.lvwResultProgress.Count(), 0);
    EXPECT_TRUE(TimerRunning(driver, w));
    EXPECT_EQ(w.views.TmrIncrementProgressBar.Interval(), 50);
    // Column indices start at 0, so the count is asserted before column 4, the fifth, is read.
    ASSERT_EQ(w.lvwErrors.ColumnCount(), 6);
    EXPECT_EQ(w.lvwErrors.GetColumn(4).text, "FullKeyPath");
    ASSERT_EQ(w.lvwRegistryvaluesScan.ColumnCount(), 4);
    EXPECT_EQ(w.lvwRegistryvaluesScan.GetColumn(3).text, "ThreatLevel");
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(ScanWindow, TheMainWindowsImagesShowItModallyWithTheirStartImage)
{
    struct Case {
        void (*open)();
        const char* start;
    } cases[] = {{OpenRegistryScanWindow, "imgregistry"}, {OpenHardDiskScanWindow, "imgharddisk"}};
    for (const auto& c : cases) {
        // A driver of its own for each case keeps ModalShows down to the one window that case
        // opens.
        support::ScriptedDriver local;
        Names shown;
        // The pictures are read inside the handler, while the window is shown modally; open()
        // returns only after that.
        local.OnModal([&](ui::Form&) { shown = VisibleOf({&Window().imgregistry, &Window().imgharddisk}); });
        c.open();
        EXPECT_EQ(local.ModalShows(), Names{"frmscan"});
        EXPECT_EQ(shown, Names{c.start});
    }
}

TEST_F(ScanWindow, ARegistryRunWithProblemsShowsThemAsATreeAndOffersRepair)
{
    std::string first = DeadAppPath("brindoll-first.exe");
    std::string second = DeadAppPath("brindoll-second.exe");
    ScanOnly({kApplicationPaths});
    Names whileRunning;
    int barBefore = -1, barAfter = -1;
    bool timerWhileRunning = false;
    // The condition is met in the middle of the run, once the first section has its progress row.
    // What the action sees is kept in locals, because the window looks different by the time
    // RunRegistryScan returns.
    When([] { return Loaded()->views.lvwResultProgress.Count() == 1; },
         [&] {
             FrmScan& w = *Loaded();
             whileRunning = VisibleViews(w);
             timerWhileRunning = TimerRunning(driver, w);
             barBefore = w.views.PgbScanning.Value();
             // Firing the timer by hand moves the bar by exactly one step, from 0 to 1, whatever
             // the clock does.
             driver.FireTimers();
             barAfter = w.views.PgbScanning.Value();
         });

    RunRegistryScan();

    FrmScan& w = Window();
    EXPECT_EQ(whileRunning, (Names{"framain", "picScanning", "PgbScanning", "lvwResultProgress", "lblListOfProblems",
                                   "lblRegistryScan", "lblRegistryFilesScan", "imgexit", "imgcancel"}));
    EXPECT_TRUE(timerWhileRunning);
    EXPECT_EQ(barBefore, 0);
    EXPECT_EQ(barAfter, 1);

    EXPECT_EQ(ScanType, kScanTypeRegistry);
    EXPECT_EQ(w.ResultKind(), kScanTypeRegistry);
    // With problems found, the tree takes the place of the progress list and bar, and imgrepair
    // that of imgcancel.
    EXPECT_EQ(VisibleViews(w), (Names{"framain", "picScanning", "TreeView1", "lblListOfProblems", "lblTotalErrors",
                                      "imgexit", "imgrepair"}));
    EXPECT_FALSE(TimerRunning(driver, w));
    // The machine's own dead entries may be among the rows, so the two planted ones are looked for
    // by name. The tree, in contrast, must match the rows exactly and in the same order.
    Names found = KeyValuesOf(w.lvwErrors, kApplicationPaths);
    EXPECT_TRUE(Holds(found, first));
    EXPECT_TRUE(Holds(found, second));
    // Asserted, since the next line takes the first root.
    ASSERT_EQ(RootTexts(w.views.TreeView1), Names{kApplicationPaths});
    EXPECT_EQ(ChildTexts(w.views.TreeView1, w.views.TreeView1.Roots()[0]), found);
    for (int row = 0; row < w.lvwErrors.Count(); ++row)
        EXPECT_TRUE(w.lvwErrors.Checked(row)) << row;
    EXPECT_EQ(w.lblTotalErrors.Caption(), "System Problems: " + std::to_string(w.lvwErrors.Count()));
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_TRUE(w.Loaded());
}

TEST_F(ScanWindow, ARunThatFindsNothingCongratulatesAndKeepsTheProgressList)
{
    ScanOnly({kDeviceDrivers, kMsDosShortcuts});

    RunRegistryScan();

    FrmScan& w = Window();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "CONGRATULATIONS!!! No System Problems found in your PC.");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    // Same view as a freshly loaded window: with no problems there is neither a tree nor a repair
    // to offer.
    EXPECT_EQ(VisibleViews(w), (Names{"framain", "picScanning", "lvwResultProgress", "lblListOfProblems", "imgexit"}));
    // One progress row per scanned section, even when nothing was found in it.
    ASSERT_EQ(w.views.lvwResultProgress.Count(), 2);
    EXPECT_EQ(w.views.lvwResultProgress.SubItem(0, 2), "0 Problems Found");
    EXPECT_EQ(w.views.lvwResultProgress.SubItem(1, 1), "Finished");
    EXPECT_TRUE(w.Loaded());
    EXPECT_TRUE(w.Visible());

    // The run is over, so Exit unloads the window at once, with no run left to unwind.
    Click(w.imgexit);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_TRUE(StopScanning);
}

// Drives after G: get a progress row without a count: the tree passes over
// it (no error 9 box) and roots only the drives that found shortcuts.
TEST_F(ScanWindow, AHardDiskRunTreesTheDrivesWithDeadShortcutsAndPassesOverTheOthers)
{
    // Held until the end of the test, since the scan walks these drives and the expected texts use
    // their roots.
    std::vector<std::unique_ptr<support::ScopedDrive>> drives;
    for (char letter : {'D', 'E', 'F', 'G', 'H'})
        drives.push_back(std::make_unique<support::ScopedDrive>(letter));
    // Index 0 is D:, 3 is G: and 4 is H:. The shortcut on H: is just as dead as the others but
    // must not be counted: 1 on D: and 2 on G: make the 3 problems expected below.
    support::SaveShortcut(drives[0]->Root() + "dead.lnk", missing / "gone.exe");
    support::SaveShortcut(drives[3]->Root() + "one.lnk", missing / "one.exe");
    support::SaveShortcut(drives[3]->Root() + "two.lnk", missing / "two.exe");
    support::SaveShortcut(drives[4]->Root() + "never.lnk", missing / "never.exe");
    std::vector<std::string> drivesD = {"MS-Dos Shortcuts"};
    for (char letter : {'D', 'E', 'F', 'G', 'H'})
        drivesD.push_back(DriveSectionName(letter));
    ScanOnly(drivesD);  // not C:

    RunHardDiskScan();

    FrmScan& w = Window();
    EXPECT_EQ(ScanType, kScanTypeHardDisk);
    EXPECT_EQ(w.ResultKind(), kScanTypeHardDisk);
    EXPECT_TRUE(driver.Boxes().empty());
    ASSERT_EQ(w.lvwErrors.Count(), 3);
    ASSERT_EQ(RootTexts(w.views.TreeView1), (Names{DriveSectionName('D'), DriveSectionName('G')}));
    // A problem reads as the missing target, " -> ", then the shortcut that points to it.
    EXPECT_EQ(ChildTexts(w.views.TreeView1, w.views.TreeView1.Roots()[0]),
              Names{missing / "gone.exe" + " -> " + drives[0]->Root() + "dead.lnk"});
    EXPECT_EQ(ChildTexts(w.views.TreeView1, w.views.TreeView1.Roots()[1]).size(), 2u);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(w.lvwErrors.Checked(row));
    EXPECT_EQ(w.lblTotalErrors.Caption(), "System Problems: 3");
    EXPECT_TRUE(w.imgrepair.Visible());
    // H: was listed but not scanned.
    ASSERT_EQ(w.views.lvwResultProgress.Count(), 6);
    EXPECT_EQ(w.views.lvwResultProgress.SubItem(5, 2), "");
}

// However a run is stopped, the window goes once the run has unwound (never
// under it), and the next opening starts afresh.
TEST_F(ScanWindow, AStoppedRunHidesTheWindowAtOnceAndUnloadsItOnceUnwound)
{
    enum Stop { Cancel, Exit, CloseBySystem };
    enum Moment { BeforeAnyProblem, AfterProblems };
    // Cancel with problems already found is the one case here that ends without a box; the others
    // must show "Aborted Scaning".
    struct Case {
        Stop stop;
        Moment when;
        bool aborted;  // "Aborted Scaning" shown
    } cases[] = {
        {Cancel, BeforeAnyProblem, true},
        {Cancel, AfterProblems, false},
        {Exit, BeforeAnyProblem, true},
        {Exit, AfterProblems, true},
        {CloseBySystem, AfterProblems, true},
    };
    // Planted once for all cases, so that the first section scanned has a problem to find.
    DeadAppPath("brindoll-stopped.exe");
    for (const auto& c : cases) {
        // The enums are unscoped and print as numbers: "1/0" is Exit before any problem.
        std::string label = std::to_string(c.stop) + "/" + std::to_string(c.when);
        std::size_t boxesBefore = driver.Boxes().size();
        std::function<bool()> moment;
        switch (c.when) {
        // The Cancel image appears when a run starts, so it marks a moment before any finding. Two
        // progress rows mean the second section has been reached, with the planted entry's section
        // behind it.
        case BeforeAnyProblem: moment = [] { return Loaded()->imgcancel.Visible(); }; break;
        case AfterProblems: moment = [] { return Loaded()->views.lvwResultProgress.Count() == 2; }; break;
        }
        bool hiddenAtOnce = false, keptLoaded = false, closeRefused = false;
        ScanOnly({kApplicationPaths, kHelpFiles});
        // The condition may be asked when no window is loaded, and moment() dereferences Loaded(),
        // so that is tested first.
        When([&] { return Loaded() && moment(); },
             [&] {
                 FrmScan& w = *Loaded();
                 switch (c.stop) {
                 case Cancel: Click(w.imgcancel); break;
                 case Exit: Click(w.imgexit); break;
                 // Unload returning false means the close was refused: the window only hides,
                 // because the run still has to return through it.
                 case CloseBySystem: closeRefused = !w.Unload(); break;
                 }
                 // Both are read inside the run, right after the stop: hidden at once, but still
                 // the same loaded window.
                 hiddenAtOnce = !w.Visible();
                 keptLoaded = Loaded() == &w && w.Loaded();
             });

        RunRegistryScan();

        EXPECT_TRUE(hiddenAtOnce) << label;
        EXPECT_TRUE(keptLoaded) << label;
        EXPECT_EQ(closeRefused, c.stop == CloseBySystem) << label;
        // By now the run has unwound, and only then may the window be gone.
        EXPECT_EQ(Loaded(), nullptr) << label;
        EXPECT_TRUE(StopScanning) << label;
        EXPECT_EQ(ScanType, "") << label;
        // The driver keeps the boxes of earlier cases, so only those added by this one are looked
        // at.
        std::vector<support::RecordedBox> boxes(driver.Boxes().begin() + boxesBefore, driver.Boxes().end());
        if (c.aborted) {
            ASSERT_EQ(boxes.size(), 1u) << label;
            EXPECT_EQ(boxes[0].text, "Aborted Scaning");
            EXPECT_EQ(boxes[0].caption, "Vennacor Brindoll");
            EXPECT_EQ(boxes[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
        } else {
            EXPECT_TRUE(boxes.empty()) << label;
        }

        // Opening the window again must bring back the start view with no rows or nodes from the
        // stopped run. The Exit click below unloads it, so the next case begins without a window.
        OpenRegistryScanWindow();
        FrmScan& again = Window();
        EXPECT_EQ(VisibleViews(again),
                  (Names{"framain", "picScanning", "lvwResultProgress", "lblListOfProblems", "imgexit", "imgregistry"}))
            << label;
        EXPECT_EQ(again.lvwErrors.Count(), 0) << label;
        EXPECT_EQ(again.views.TreeView1.Count(), 0) << label;
        Click(again.imgexit);
    }
}

TEST_F(ScanWindow, TheBarSweepsFromZeroToNinetyNineAndStartsAgain)
{
    FrmScan& w = Window();
    // The bar takes 100 values, 0 to 99: 98 goes to 99, and 99 wraps to 0 without ever reaching
    // 100.
    struct Case {
        int before, after;
    } cases[] = {{0, 1}, {57, 58}, {98, 99}, {99, 0}};
    for (const auto& c : cases) {
        w.views.PgbScanning.SetValue(c.before);
        // Works without a run, because the timer is already on once the window is loaded.
        driver.FireTimers();
        EXPECT_EQ(w.views.PgbScanning.Value(), c.after) << c.before;
    }
    EXPECT_TRUE(LoggedTexts().empty());
}

TEST_F(ScanWindow, EachImageLightsAloneAndTheBackgroundPutsThemAllBackAndDrags)
{
    FrmScan& w = Window();
    // The three arrays go together by index and must keep the same order: imgrepair, at index 2,
    // shows 124 normally and 160 when lit.
    ui::ImageButton* buttons[] = {&w.imgharddisk, &w.imgregistry, &w.imgrepair,
                                  &w.imgcancel,   &w.CMDRESTORE,  &w.cmdrestorenow};
    const int normal[] = {122, 123, 124, 125, 126, 127};
    const int lit[] = {158, 159, 160, 161, 162, 163};
    for (int over = 0; over < 6; ++over) {
        // Nothing is put back between two rounds, so each round also proves that lighting one
        // image turns off the one lit before it.
        buttons[over]->UserMouseMove();
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(buttons[b]->Picture(), b == over ? lit[b] : normal[b]) << buttons[over]->Name();
    }
    w.imgexit.UserMouseMove();
    // The loop ended on cmdrestorenow, still lit with 163. Moving over Exit neither changes its
    // own picture nor puts that one back.
    EXPECT_EQ(w.cmdrestorenow.Picture(), 163);
    EXPECT_EQ(w.imgexit.Picture(), pictures::kClose);
    // A move over the window itself is what resets all six.
    w.UserMouseMove();
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(buttons[b]->Picture(), normal[b]);
    w.UserMouseDown();
    // Exactly one drag, from the mouse button going down; none of the moves before it started one.
    EXPECT_EQ(driver.Drags(), 1);
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
}  // namespace scanwindows
