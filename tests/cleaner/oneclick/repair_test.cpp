// Repair in the one-click window: the question, the repair core with the
// "BK_KEL" pair (or none without backups), the deletion of the found files
// with its summary, the rows it could not repair, Exit in each pass, and the
// end to end: the pair, chosen in the backup window and restored through the
// scan window's restore steps, puts every touched key and shortcut back byte
// for byte.
#include <gtest/gtest.h>

#include <optional>

#include "OneClickFixture.h"
#include "foundation/Settings.h"
#include "registryscan/BackupFile.h"
#include "registryscan/BackupName.h"
#include "registryscan/windows/ScanWindow.h"
#include "support/BackupChoice.h"
#include "support/Snapshots.h"

using namespace cleaner;
using namespace registryscan;
using oneclick::OneClickFixture;

namespace {

using Names = std::vector<std::string>;

const char kQuestion[] =
    "Vennacor Brindoll will now clean the Windows Registry and other corrupted files/entries. Do you want to "
    "proceed? ";

std::string Summary(int total, int deleted, int skipped)
{
    return "Summary:\r\rTotal file(s):\t" + std::to_string(total) + "\r\rDeleted file(s):\t" +
           std::to_string(deleted) + "\r\rSkipped file(s) (Read Only/Sharing Violation):\t" + std::to_string(skipped);
}

class OneClickRepair : public OneClickFixture {
protected:
    // A "(Default)" row (App Paths), a value row (a help file) and a file
    // row (a dead shortcut on D:), with two junk files beside them; the run
    // scans their sections alone and Repair handles these three rows alone.
    void Results()
    {
        appProgram = DeadAppPath("brkelmar-repair.exe");
        help = DeadHelpFile("brkelmar-gone.hlp");
        shortcut = DeadShortcut("Programs\\dead.lnk");
        junk = {Junk("a.tmp"), Junk("b.bak")};
        ScanOnly({kApplicationPaths, kHelpFiles, DriveSectionName('D')});
    }
    // Runs, then (in the window) `before`, then Repair answered with
    // `answer`, then `after`.
    void RunAndRepair(int answer = IDYES, std::function<void(FrmKelmar&)> before = {},
                      std::function<void(FrmKelmar&)> after = {})
    {
        Run([&](FrmKelmar& window) {
            TickOnly({appProgram, help, shortcut});
            if (before)
                before(window);
            driver.Answer(answer);
            Click(window.imgrepair);
            if (after)
                after(window);
        });
    }
    // The help file's row was not repaired: said before the summary and
    // logged, its value still there; the shortcut went.
    void ExpectTheHelpRowLeftAndTheRestRepaired()
    {
        EXPECT_EQ(BoxTexts(),
                  (std::vector<std::string>{
                      kQuestion, "1 of the selected problems could not be repaired. The error log lists them.",
                      Summary(2, 2, 0)}));
        EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"imgrepair_Click of frmkelmar"}));
        EXPECT_NE(HelpValue(), "[brkelmar-gone.hlp] <absent>\n");
        EXPECT_FALSE(support::Exists(shortcut));
    }
    std::string AppPathDefault() const
    {
        std::string out;
        support::DumpKey(HKEY_LOCAL_MACHINE, std::string(oneclick::kAppPaths) + "\\brkelmar-repair.exe", out);
        return out;
    }
    std::string HelpValue() const
    {
        return support::DumpValues(HKEY_LOCAL_MACHINE, oneclick::kHelpKey, {"brkelmar-gone.hlp"});
    }
    // The names of the pair's files, with the time text cut out.
    Names PairShapes() const
    {
        Names shapes;
        for (const std::string& name : BackupFiles()) {
            std::size_t digits = name.find_first_of("0123456789");
            shapes.push_back(name.substr(0, digits) + "#" + name.substr(name.rfind('.')));
        }
        return shapes;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : driver.Boxes())
            texts.push_back(box.text);
        return texts;
    }

    std::string appProgram, help, shortcut;
    std::vector<std::string> junk;
};

TEST_F(OneClickRepair, WithABackupItRemovesTheProblemsUnderBkKelThenDeletesTheFoundFiles)
{
    Results();
    const std::string helpBefore = HelpValue();
    RunAndRepair();

    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{kQuestion, Summary(2, 2, 0)}));
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(driver.Boxes()[1].caption, "History Cleaner");
    EXPECT_EQ(Loaded(), nullptr);
    // The default value blanked, not deleted; the help value and the
    // shortcut gone; the junk files deleted.
    EXPECT_NE(AppPathDefault().find("[] 1 00\n"), std::string::npos) << AppPathDefault();
    EXPECT_EQ(HelpValue(), "[brkelmar-gone.hlp] <absent>\n");
    EXPECT_NE(helpBefore, HelpValue());
    EXPECT_FALSE(support::Exists(shortcut));
    for (const std::string& file : junk)
        EXPECT_FALSE(support::Exists(file)) << file;
    // One pair, which the backup window lists; its backup file holds a
    // section per row (the end to end below restores from it).
    ASSERT_EQ(PairShapes(), (Names{"Vennacor BrindollBK_KEL#.bkp", "Vennacor BrindollBK_KEL#.zip"}));
    EXPECT_TRUE(IsListedBackupName(BackupFiles()[0]));
    BackupContents contents = ReadBackupFile(programFolder / BackupFiles()[0]);
    ASSERT_EQ(contents.records.size(), 3u);
    Names keyValues;
    for (const BackupRecord& record : contents.records)
        keyValues.push_back(record.texts.KeyValue);
    EXPECT_NE(std::find(keyValues.begin(), keyValues.end(), appProgram), keyValues.end());
    EXPECT_NE(std::find(keyValues.begin(), keyValues.end(), help), keyValues.end());
    EXPECT_TRUE(LoggedTexts().empty());
    EXPECT_EQ(Choices(), oneclick::kChoicesOfD);
}

TEST_F(OneClickRepair, WithoutABackupNothingIsWrittenAndEverythingIsRemoved)
{
    foundation::SaveSetting("Options", "chkTakeBackup", "False");
    Results();
    RunAndRepair();
    EXPECT_TRUE(BackupFiles().empty());
    EXPECT_EQ(HelpValue(), "[brkelmar-gone.hlp] <absent>\n");
    EXPECT_FALSE(support::Exists(shortcut));
    EXPECT_EQ(BoxTexts().back(), Summary(2, 2, 0));
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(OneClickRepair, AValueOrAFileGoneBeforeRepairIsStillRecordedAndRepaired)
{
    Results();
    RunAndRepair(IDYES, [&](FrmKelmar&) {
        support::DeleteTree(HKEY_LOCAL_MACHINE, std::string(oneclick::kAppPaths) + "\\brkelmar-repair.exe");
        DeleteFileA(shortcut.c_str());
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kQuestion, Summary(2, 2, 0)}));
    ASSERT_EQ(PairShapes(), (Names{"Vennacor BrindollBK_KEL#.bkp"}));  // no file left to archive
    EXPECT_EQ(ReadBackupFile(programFolder / BackupFiles()[0]).records.size(), 3u);
    EXPECT_EQ(AppPathDefault().find("<no key>") != std::string::npos, true);
    EXPECT_TRUE(LoggedTexts().empty());
}

TEST_F(OneClickRepair, WithNoProblemRowsItSaysSoDeletesTheFoundFilesAndCloses)
{
    std::string file = Junk("a.tmp");
    ScanOnly({kDeviceDrivers, DriveSectionName('D')});
    Run([&](FrmKelmar& window) { Click(window.imgrepair); });
    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{
                              "There are no corrupted Windows Registry entries to be repaired on your PC.",
                              Summary(1, 1, 0)}));
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_FALSE(support::Exists(file));
    EXPECT_TRUE(BackupFiles().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(OneClickRepair, AnyAnswerButYesChangesNothing)
{
    Results();
    const std::string appPath = AppPathDefault();
    const std::string helpValue = HelpValue();
    RunAndRepair(IDNO, {}, [&](FrmKelmar& window) {
        EXPECT_TRUE(window.Visible());
        EXPECT_TRUE(window.imgrepair.Visible());
        EXPECT_TRUE(window.imgrepair.Enabled());
        EXPECT_EQ(window.found.Count(), 2);
        Click(window.imgexit);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(AppPathDefault(), appPath);
    EXPECT_EQ(HelpValue(), helpValue);
    EXPECT_TRUE(support::Exists(shortcut));
    for (const std::string& file : junk)
        EXPECT_TRUE(support::Exists(file)) << file;
    EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(OneClickRepair, RowsItCouldNotRepairAreLoggedAndCountedBeforeTheSummary)
{
    Results();
    RunAndRepair(IDYES, [&](FrmKelmar& window) {
        // The help file's row now names a root the scan never walks.
        for (int row = 0; row < window.lvwErrors.Count(); ++row)
            if (window.lvwErrors.SubItem(row, kProblemKeyValue) == help)
                window.lvwErrors.SetText(row, "12345");
    });
    ExpectTheHelpRowLeftAndTheRestRepaired();
}

// Repair reads each value again as it acts: one changed since the run (the
// help file's folder, now another) is no longer the value listed and stays.
TEST_F(OneClickRepair, AValueChangedSinceTheRunIsLeft)
{
    Results();
    support::TempFolder other;
    RunAndRepair(IDYES, [&](FrmKelmar&) {
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, oneclick::kHelpKey, "brkelmar-gone.hlp", REG_SZ, other.Path().c_str(),
                        static_cast<DWORD>(other.Path().size() + 1));
    });
    ExpectTheHelpRowLeftAndTheRestRepaired();
}

// The program folder gone while Repair runs: no pair, no error log, no
// problem removed, and the box says why before the deletion's summary.
TEST_F(OneClickRepair, ABackupThatCannotBeWrittenRepairsNothingAndSaysSo)
{
    Results();
    const std::string appPath = AppPathDefault();
    const std::string helpValue = HelpValue();
    std::optional<foundation::ScopedProgramFolder> gone;
    RunAndRepair(
        IDYES, [&](FrmKelmar&) { gone.emplace(programFolder / "gone"); }, [&](FrmKelmar&) { gone.reset(); });
    gone.reset();
    // The window's close then cannot save the choices either.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kQuestion,
                                                    "The backup could not be written, so nothing was repaired.",
                                                    Summary(2, 2, 0), "The following error occured:\r\rPath not found."}));
    EXPECT_EQ(AppPathDefault(), appPath);
    EXPECT_EQ(HelpValue(), helpValue);
    EXPECT_TRUE(support::Exists(shortcut));
    EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(OneClickRepair, TheMarkerFollowsScanTypeAndIsTheWindowsOwnOnceCancelEmptiedIt)
{
    struct Case {
        std::string scanType;
        const char* shape;
    } cases[] = {
        {"Kelmar", "Vennacor BrindollBK_KEL#.bkp"},
        {"", "Vennacor BrindollBK_KEL#.bkp"},
        {"Registry", "Vennacor BrindollBK#.bkp"},
        {"Hard Disk", "Vennacor BrindollBK_HRD#.bkp"},
    };
    std::string gone = DeadAppPath("brkelmar-marker.exe");
    const support::RegistrySandbox& key = *seededKeys.back();
    for (const Case& c : cases) {
        SCOPED_TRACE("ScanType \"" + c.scanType + "\"");
        ScanOnly({kApplicationPaths});
        Run([&](FrmKelmar& window) {
            TickOnly({gone});
            ScanType = c.scanType;
            driver.Answer(IDYES);
            Click(window.imgrepair);
        });
        ASSERT_EQ(PairShapes(), (Names{c.shape}));
        // The value back for the next case, the pair away.
        key.SetString("", "", gone);
        DeleteFileA((programFolder / BackupFiles()[0]).c_str());
    }
}

TEST_F(OneClickRepair, ExitStopsTheFirstPassLetsTheSecondFinishAndDeletesNoFoundFile)
{
    struct Case {
        const char* pass;
        std::function<bool(FrmKelmar&)> moment;
        bool removed;
    } cases[] = {
        {"recording",
         [](FrmKelmar& w) { return w.lblStatusOfActionTaken.Visible() && w.views.pgbDeletingErrors.Value() == 0; },
         false},
        {"removing", [](FrmKelmar& w) { return w.views.pgbDeletingErrors.Value() == 1; }, true},
    };
    Results();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        if (!support::Exists(shortcut))
            DeadShortcut("Programs\\dead.lnk");
        DeadHelpFile("brkelmar-gone.hlp");
        ScanOnly({kApplicationPaths, kHelpFiles, DriveSectionName('D')});
        std::size_t boxes = driver.Boxes().size();
        bool unloadedAtOnce = false;
        When([&] { return Loaded() && c.moment(*Loaded()); },
             [&] {
                 FrmKelmar& w = *Loaded();
                 Click(w.imgexit);
                 unloadedAtOnce = !w.Loaded() && !w.Visible();
             });
        RunAndRepair();
        EXPECT_TRUE(unloadedAtOnce);
        EXPECT_EQ(Loaded(), nullptr);
        EXPECT_EQ(driver.Boxes().size(), boxes + 1);  // the question only
        EXPECT_EQ(support::Exists(shortcut), !c.removed);
        EXPECT_EQ(HelpValue() == "[brkelmar-gone.hlp] <absent>\n", c.removed);
        for (const std::string& file : junk)
            EXPECT_TRUE(support::Exists(file)) << file;
        EXPECT_EQ(PairShapes().size(), c.removed ? 2u : 0u);
        for (const std::string& name : BackupFiles())
            DeleteFileA((programFolder / name).c_str());
    }
}

TEST_F(OneClickRepair, ItsPairPutsEveryTouchedKeyAndShortcutBackThroughTheBackupWindow)
{
    // A default value beside a value that is no problem, a help file, and
    // shortcuts (one hidden, one in a folder of its own) among other files.
    Results();
    auto appKey = std::make_unique<support::RegistrySandbox>(HKEY_LOCAL_MACHINE,
                                                             std::string(oneclick::kAppPaths) + "\\brkelmar-e2e.exe");
    std::string e2eProgram = missing / "brkelmar-e2e.exe";
    appKey->SetString("", "", e2eProgram);
    appKey->SetString("", "Path", missing.Path());
    std::string hidden = DeadShortcut("Programs\\hidden.lnk");
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    std::string deeper = DeadShortcut("Programs\\Old Suite\\Tool.LNK");
    support::WriteFile(d.Root() + "Programs\\kept.txt", "not a shortcut");
    auto snapshot = [&] {
        std::string out;
        support::DumpKey(HKEY_LOCAL_MACHINE, std::string(oneclick::kAppPaths) + "\\brkelmar-repair.exe", out);
        support::DumpKey(HKEY_LOCAL_MACHINE, appKey->Path(), out);
        out += HelpValue();
        support::DumpFiles(d.Root() + "Programs", out);
        return out;
    };
    const std::string before = snapshot();

    Run([&](FrmKelmar& window) {
        TickOnly({appProgram, help, shortcut, hidden, deeper, e2eProgram});
        driver.Answer(IDYES);
        Click(window.imgrepair);
    });
    EXPECT_NE(snapshot(), before);
    ASSERT_EQ(PairShapes(), (Names{"Vennacor BrindollBK_KEL#.bkp", "Vennacor BrindollBK_KEL#.zip"}));

    // Chosen in the backup window, the pair goes to the scan window's
    // restore steps as a registry scan's does.
    support::ChooseTheOneListedBackup(driver);
    FrmScan* scan = ui::LoadedInstance<FrmScan>();
    ASSERT_NE(scan, nullptr);
    Click(scan->CMDRESTORE);
    EXPECT_EQ(scan->lvwErrors.Count(), 6);
    Click(scan->cmdrestorenow);

    EXPECT_EQ(driver.Boxes().back().text, "Restore completed successfully.");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(LoggedTexts().empty());
    RestoreFilePath.clear();
}

}  // namespace
