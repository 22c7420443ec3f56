// The one-click run through the window, as a user starts it from the main
// window: the scan of the sections a test names and of D:, the problem tree,
// the junk search with the saved choices, and the run's ends (nothing found,
// Cancel before and after problems and during the search, Exit at any pump).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "OneClickFixture.h"
#include "cleaner/SpecialFolders.h"
#include "support/ScanTables.h"

using namespace cleaner;
using namespace registryscan;
using oneclick::OneClickFixture;

namespace {

using Rows = std::vector<std::vector<std::string>>;

const COLORREF kWhite = RGB(255, 255, 255);
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class OneClickRun : public OneClickFixture {
protected:
    // Visible, and so is every container up to the window (which may be
    // hidden itself).
    static bool ShownInWindow(const ui::Control& control, const ui::Form& window)
    {
        for (const ui::Control* c = &control; c && c != &window; c = c->Parent())
            if (!c->Visible())
                return false;
        return true;
    }
    // The names of the controls of `window` shown (visible, with their
    // containers), of those a run changes.
    static std::set<std::string> Shown(FrmKelmar& window)
    {
        std::set<std::string> names;
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 &window.IMGKELMARSCAN, &window.views.framain, &window.views.picScanning, &window.views.PgbScanning,
                 &window.views.lvwResultProgress, &window.views.TreeView1, &window.ListView1,
                 &window.lblRegistryFilesScan, &window.lblstatus, &window.lblsearching, &window.imgcancel,
                 &window.imgrepair, &window.lblshoiw, &window.imgclose})
            if (ShownInWindow(*control, window))
                names.insert(control->Name());
        return names;
    }
    static std::set<std::string> FoundPaths(FrmKelmar& window)
    {
        std::set<std::string> paths;
        for (const FoundFile& file : window.found.Files())
            paths.insert(file.Path());
        return paths;
    }
    static Rows Progress(FrmKelmar& window) { return support::ScanTables::Rows(window.views.lvwResultProgress, 3); }
};

TEST_F(OneClickRun, NothingFoundKeepsTheProgressListSearchesAndOffersRepair)
{
    std::string junk = Junk("old.bak");
    std::string deeper = Junk("Sub\\x.tmp", std::string(2048, 'x'));
    Junk("keep.txt");
    ScanOnly({kDeviceDrivers, DriveSectionName('D')});
    Run([&](FrmKelmar& window) {
        EXPECT_TRUE(window.Visible());
        EXPECT_EQ(Shown(window), (std::set<std::string>{"framain", "picScanning", "lvwResultProgress", "ListView1",
                                                         "imgrepair", "lblshoiw"}));
        EXPECT_EQ(Progress(window), (Rows{{kDeviceDrivers, "Finished", "0 Problems Found"},
                                          {DriveSectionName('D'), "Finished", "0 Problems Found"}}));
        EXPECT_EQ(window.lvwErrors.Count(), 0);
        EXPECT_EQ(window.views.TreeView1.Count(), 0);
        EXPECT_EQ(FoundPaths(window), (std::set<std::string>{junk, deeper}));
        EXPECT_EQ(window.lbltotalmemory.Caption(),
                  "Total wasted size: " + FormatFileSize(4 + 2048) + " - 2 File(s)");
        EXPECT_FALSE(window.views.TmrIncrementProgressBar.Running());
        EXPECT_FALSE(window.Timer1.Running());
        EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    });
    EXPECT_EQ(ScanType, "Kelmar");
    EXPECT_FALSE(StopScanning);
    EXPECT_FALSE(SearchRunning);
    EXPECT_EQ(driver.Boxes().size(), 0u);
    EXPECT_TRUE(LoggedTexts().empty());
}

TEST_F(OneClickRun, ProblemsGiveTheTreeWithEveryRowTickedThenTheSearch)
{
    std::string program = DeadAppPath("brkelmar-gone.exe");
    std::string shortcut = DeadShortcut("Old Suite\\Tool.lnk");
    std::string junk = Junk("a.tmp");
    ScanOnly({kRegistryIntegrity, kApplicationPaths, DriveSectionName('D')});
    // The stage texts as they come, and what the search finds shown.
    std::vector<std::string> stages;
    bool searchBehindTheTree = false;
    auto watching = EachPump([&] {
        FrmKelmar* window = Loaded();
        if (!window || !window->lblstatus.Visible())
            return;
        if (stages.empty() || stages.back() != window->lblstatus.Caption())
            stages.push_back(window->lblstatus.Caption());
        if (window->search.Active())
            searchBehindTheTree = window->views.TreeView1.Visible() && window->ListView1.Visible() &&
                                  window->lblsearching.Visible() && window->imgcancel.Visible() &&
                                  !window->views.PgbScanning.Visible();
    });
    Run([&](FrmKelmar& window) {
        EXPECT_EQ(Shown(window), (std::set<std::string>{"framain", "picScanning", "TreeView1", "ListView1",
                                                         "imgrepair", "lblshoiw"}));
        // A root per section that found problems, a child per problem row,
        // and every row ticked for Repair.
        std::map<std::string, std::vector<std::string>> tree;
        for (int root : window.views.TreeView1.Roots())
            for (int child : window.views.TreeView1.ChildrenOf(root))
                tree[window.views.TreeView1.GetNode(root).text].push_back(window.views.TreeView1.GetNode(child).text);
        EXPECT_EQ(tree[kApplicationPaths], (std::vector<std::string>{program}));
        ASSERT_EQ(tree[DriveSectionName('D')].size(), 1u);
        EXPECT_NE(tree[DriveSectionName('D')][0].find(shortcut), std::string::npos);
        for (int row = 0; row < window.lvwErrors.Count(); ++row)
            EXPECT_TRUE(window.lvwErrors.Checked(row)) << row;
        Rows progress = Progress(window);
        ASSERT_EQ(progress.size(), 3u);
        EXPECT_EQ(progress[2], (std::vector<std::string>{DriveSectionName('D'), "Finished", "1 Problems Found"}));
        EXPECT_EQ(window.views.lvwResultProgress.ForeColor(2), kWhite);
        // The tree builder loaded the section table afresh.
        for (int row = 0; row < window.lvwRegistryvaluesScan.Count(); ++row) {
            EXPECT_TRUE(window.lvwRegistryvaluesScan.Checked(row));
            EXPECT_EQ(window.lvwRegistryvaluesScan.SubItem(row, kSectionStatus), "");
        }
        EXPECT_EQ(FoundPaths(window), std::set<std::string>{junk});
    });
    EXPECT_EQ(stages, (std::vector<std::string>{"Scaning Registry", "Scaning Hard Drives", "History Cleaning"}));
    EXPECT_TRUE(searchBehindTheTree);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(OneClickRun, TheSearchLeavesOutWhatTheSavedChoicesLeaveOut)
{
    // Junk type 2 ("*.BAK") unticked; of the special folders the cache alone
    // ticked, the Recent folder greyed by hand (not walked); of C:, D:, E:,
    // D: alone.
    support::ScopedDrive e('E');
    const std::string choices = "0\r\n11011111111111111111\r\n0210\r\n3\r\n010\r\n";
    WriteChoices(choices);
    std::string tmp = Junk("x.tmp");
    Junk("old.bak");
    cleanertest::Put(e.Root(), "e.tmp");
    for (const auto& folder : {temp, recent, cookies})
        cleanertest::Put(folder, "left.txt");
    cleanertest::Put(cache, "entry.txt");
    ScanOnly({kDeviceDrivers});
    Run([&](FrmKelmar& window) {
        EXPECT_EQ(FoundPaths(window), (std::set<std::string>{tmp, cache + "\\entry.txt"}));
        Click(window.imgexit);
    });
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Choices(), choices);
}

// A USB stick E: behind C: and D:, ticked in the saved choices: the history
// cleaner shows no box for it, so the one-click search passes it over too.
TEST_F(OneClickRun, TheSearchPassesOverADriveWhoseBoxTheHistoryCleanerDoesNotShow)
{
    support::ScopedDrive e('E', support::DriveKind::Removable);
    const std::string choices = "0\r\n11111111111111111111\r\n0000\r\n3\r\n011\r\n";
    WriteChoices(choices);
    std::string tmp = Junk("x.tmp");
    cleanertest::Put(e.Root(), "photos.bak", "photos");
    cleanertest::Put(e.Root(), "session.tmp", "session");
    ScanOnly({kDeviceDrivers});
    Run([&](FrmKelmar& window) {
        EXPECT_EQ(window.Check3(2).Value(), ui::CheckBox::kChecked);
        EXPECT_EQ(FoundPaths(window), std::set<std::string>{tmp});
        Click(window.imgexit);
    });
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Choices(), choices);
    EXPECT_EQ(support::ReadFile(e.Root() + "photos.bak"), "photos");
    EXPECT_EQ(support::ReadFile(e.Root() + "session.tmp"), "session");
}

TEST_F(OneClickRun, CancelBeforeAnyProblemSaysAbortedAndUnloadsWithoutSearching)
{
    Junk("a.tmp");
    ScanOnly({kDeviceDrivers, DriveSectionName('D')});
    When([] { return Loaded() && Loaded()->imgcancel.Visible(); }, [] { Click(Loaded()->imgcancel); });
    bool searched = false;
    auto watching = EachPump([&] { searched = searched || (Loaded() && Loaded()->search.Active()); });
    Run();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Aborted Scaning");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_FALSE(searched);
    EXPECT_TRUE(StopScanning);
    EXPECT_EQ(ScanType, "");
    EXPECT_EQ(Choices(), oneclick::kChoicesOfD);
}

TEST_F(OneClickRun, CancelAfterProblemsOrDuringTheSearchGoesOnInTheHiddenWindow)
{
    // The main window stays disabled until the run has unwound, the hidden
    // window's search included; the next opening shows the window as it was
    // left, and its close leaves the choices the history cleaner saved
    // meanwhile.
    std::string shortcut = DeadShortcut("dead.lnk");
    std::set<std::string> junk;
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d.tmp"})
        junk.insert(Junk(name));
    struct Case {
        const char* name;
        std::function<bool(FrmKelmar&)> when;
    } cases[] = {
        {"after a problem", [](FrmKelmar& w) { return w.lvwErrors.Count() > 0; }},
        {"during the search", [](FrmKelmar& w) { return w.search.Active() && w.found.Count() > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form owner("frmowner", 1500, 1500);
        owner.Show();
        ScanOnly({DriveSectionName('D')});
        When([&] { return Loaded() && c.when(*Loaded()); }, [] { Click(Loaded()->imgcancel); });
        bool ownerDisabledWhileHidden = true;
        auto watching = EachPump([&] {
            if (Loaded() && !Loaded()->Visible())
                ownerDisabledWhileHidden = ownerDisabledWhileHidden && !owner.Enabled();
        });
        Run();
        EXPECT_TRUE(ownerDisabledWhileHidden);
        EXPECT_TRUE(owner.Enabled());
        FrmKelmar* window = Loaded();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(ScanType, "");
        EXPECT_TRUE(driver.Boxes().empty());
        EXPECT_EQ(Shown(*window), (std::set<std::string>{"ListView1", "imgrepair", "lblshoiw"}));
        EXPECT_EQ(window->views.TreeView1.Count(), 2);  // D: and its shortcut
        EXPECT_TRUE(window->lvwErrors.Checked(0));
        EXPECT_EQ(FoundPaths(*window), junk);

        const std::string newer = "0\r\n00000000000000000000\r\n0000\r\n2\r\n00\r\n";
        WriteChoices(newer);
        bool asLeft = false;
        driver.OnModal([&](ui::Form&) {
            FrmKelmar& shown = *Loaded();
            asLeft = &shown == window && shown.Visible() && !shown.IMGKELMARSCAN.Visible() &&
                     shown.imgrepair.Visible() && FoundPaths(shown) == junk;
            Click(shown.imgexit);
        });
        OpenOneClickWindow();
        EXPECT_TRUE(asLeft);
        EXPECT_EQ(Loaded(), nullptr);
        EXPECT_EQ(Choices(), newer);
        WriteChoices(oneclick::kChoicesOfD);
    }
}

// A Cancel in a walk that ends without a count ("Uninstall Section" tests
// the stop before it counts): the problems listed have no root, and still
// every one is ticked, so that Repair handles them.
TEST_F(OneClickRun, CancelInAWalkThatEndsWithoutACountStillTicksEveryProblem)
{
    support::RegistrySandbox entry(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\brkelmar-cut");
    entry.SetString("", "UninstallString", missing / "uninst.exe");
    ScanOnly({kUninstallSection});
    When([] { return Loaded() && Loaded()->lvwErrors.Count() > 0; }, [] { Click(Loaded()->imgcancel); });
    Run();
    FrmKelmar* window = Loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Visible());
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(Progress(*window), (Rows{{kUninstallSection, "Scanning", ""}}));
    EXPECT_EQ(window->views.TreeView1.Count(), 0);
    ASSERT_GT(window->lvwErrors.Count(), 0);
    for (int row = 0; row < window->lvwErrors.Count(); ++row)
        EXPECT_TRUE(window->lvwErrors.Checked(row)) << row;
    window->Unload();
}

TEST_F(OneClickRun, ExitAtAnyPumpOfTheScanOrTheSearchEndsTheRunWithNothingMoreShown)
{
    DeadShortcut("dead.lnk");
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d.tmp", "e.tmp", "Sub\\f.tmp"})
        Junk(name);
    // Exit at the Nth pump once the case's point is reached: the window goes
    // once the run has unwound, and nothing starts or is listed after Exit.
    struct Case {
        const char* name;
        std::function<bool(FrmKelmar&)> from;
        int pump;
        bool inSearch;
    } cases[] = {
        {"the scan's first pump", [](FrmKelmar& w) { return w.imgcancel.Visible(); }, 1, false},
        {"the walk of D:", [](FrmKelmar& w) { return w.views.lvwResultProgress.Count() == 2; }, 2, false},
        {"the search's first pump", [](FrmKelmar& w) { return w.search.Active(); }, 1, true},
        {"the search's walk of D:", [](FrmKelmar& w) { return w.search.Active(); }, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanOnly({kDeviceDrivers, DriveSectionName('D')});
        FrmKelmar* exited = nullptr;
        int foundAtExit = 0;
        When([&] { return Loaded() && c.from(*Loaded()); },
             [&] {
                 driver.AtYield(c.pump, [&] {
                     exited = Loaded();
                     foundAtExit = exited->found.Count();
                     Click(exited->imgexit);
                 });
             });
        bool moreAfterExit = false;
        auto watching = EachPump([&] {
            if (exited)
                moreAfterExit = moreAfterExit || exited->found.Count() != foundAtExit ||
                                (!c.inSearch && exited->search.Active()) || exited->imgrepair.Visible();
        });
        int boxesBefore = static_cast<int>(driver.Boxes().size());
        Run();
        ASSERT_NE(exited, nullptr);
        EXPECT_FALSE(moreAfterExit);
        EXPECT_EQ(Loaded(), nullptr);
        EXPECT_EQ(static_cast<int>(driver.Boxes().size()), boxesBefore);
        EXPECT_TRUE(StopScanning);
        EXPECT_EQ(ScanType, "");
        EXPECT_FALSE(SearchRunning);
        EXPECT_EQ(Choices(), oneclick::kChoicesOfD);
        EXPECT_TRUE(support::Exists(d.Root() + "a.tmp"));
    }
}

}  // namespace
