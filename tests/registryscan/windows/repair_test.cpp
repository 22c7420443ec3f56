// Repair in the scan window: the question, the pair it leaves by the kind of
// the run, Exit in each pass, and the count of rows it could not repair.
#include <gtest/gtest.h>

#include <memory>

#include "ScanWindowFixture.h"
#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace scanwindows {
namespace {

using Names = std::vector<std::string>;

const std::string kBlankDefault = std::to_string(REG_SZ) + ":" + std::string(1, '\0');

std::string RegSz(const std::string& text)
{
    return std::to_string(REG_SZ) + ":" + text + std::string(1, '\0');
}

class Repair : public ScanWindowTest {
protected:
    // Two programs of App Paths gone; the scan sees them (and whatever the
    // prefix has there, which stays unticked).
    void RegistryResults()
    {
        first = DeadAppPath("brindoll-repair-1.exe");
        second = DeadAppPath("brindoll-repair-2.exe");
        ScanOnly({kApplicationPaths});
        RunRegistryScan();
        TickOnly({first, second});
    }
    // Dead shortcuts on a made D:, the only drive scanned.
    void HardDiskResults(int shortcuts, DWORD attributes = 0)
    {
        d = std::make_unique<support::ScopedDrive>('D');
        for (int i = 0; i < shortcuts; ++i) {
            std::string file = d->Root() + "dead" + std::to_string(i) + ".lnk";
            support::SaveShortcut(file, missing / "gone.exe");
            if (attributes)
                SetFileAttributesA(file.c_str(), attributes);
            links.push_back(file);
        }
        ScanOnly({kMsDosShortcuts, DriveSectionName('D')});
        RunHardDiskScan();
    }
    std::string AppPathDefault(const std::string& program) const
    {
        return ReadRaw(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "\\" + program, "");
    }
    // The names of the pair's files, with the time text cut out.
    Names PairShapes() const
    {
        Names shapes;
        for (const std::string& name : ProgramFiles()) {
            std::size_t digits = name.find_first_of("0123456789");
            std::size_t dot = name.rfind('.');
            shapes.push_back(name.substr(0, digits) + "#" + name.substr(dot));
        }
        return shapes;
    }

    std::string first, second;
    std::unique_ptr<support::ScopedDrive> d;
    Names links;
};

TEST_F(Repair, WithNothingListedItSaysSoAndClosesTheWindow)
{
    FrmScan& w = Window();
    w.imgrepair_Click();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "There are no corrupted Windows Registry entries to be repaired on your PC.");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_TRUE(ProgramFiles().empty());
}

TEST_F(Repair, AnyAnswerButYesChangesNothing)
{
    RegistryResults();
    std::string before = AppPathDefault("brindoll-repair-1.exe");

    ClickRepair(IDNO);

    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Vennacor Brindoll will now clean the Windows Registry and other corrupted "
                                      "files/entries. Do you want to proceed? ");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(AppPathDefault("brindoll-repair-1.exe"), before);
    EXPECT_EQ(before, RegSz(first));
    FrmScan& w = Window();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.imgrepair.Visible());
    EXPECT_TRUE(w.imgrepair.Enabled());
    EXPECT_TRUE(ProgramFiles().empty());
}

TEST_F(Repair, ARegistryRunsRepairLeavesAListedPairWithoutArchive)
{
    RegistryResults();

    ClickRepair();

    EXPECT_EQ(AppPathDefault("brindoll-repair-1.exe"), kBlankDefault);
    EXPECT_EQ(AppPathDefault("brindoll-repair-2.exe"), kBlankDefault);
    EXPECT_EQ(PairShapes(), Names{"Vennacor BrindollBK#.bkp"});
    EXPECT_EQ(driver.Boxes().size(), 1u);  // the question only
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_TRUE(LoggedTexts().empty());
}

// The program folder gone before the repair: no pair can be made, and the
// error log cannot be written either, so the box says why nothing changed.
TEST_F(Repair, ABackupThatCannotBeWrittenRepairsNothingAndSaysSo)
{
    RegistryResults();
    std::string before = AppPathDefault("brindoll-repair-1.exe") + AppPathDefault("brindoll-repair-2.exe");
    {
        foundation::ScopedProgramFolder gone(programFolder / "gone");
        ClickRepair();
    }

    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[1].text, "The backup could not be written, so nothing was repaired.");
    EXPECT_EQ(driver.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(AppPathDefault("brindoll-repair-1.exe") + AppPathDefault("brindoll-repair-2.exe"), before);
    EXPECT_TRUE(ProgramFiles().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

// The marker follows the run the results come from, even once ScanType has
// been emptied (a Cancel in the one-click window, say).
TEST_F(Repair, AHardDiskRunsRepairArchivesTheShortcutsUnderItsOwnMarker)
{
    HardDiskResults(2);
    ScanType.clear();

    ClickRepair();

    for (const std::string& link : links)
        EXPECT_FALSE(support::Exists(link)) << link;
    EXPECT_EQ(PairShapes(), (Names{"Vennacor BrindollBK_HRD#.bkp", "Vennacor BrindollBK_HRD#.zip"}));
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(Repair, WithoutABackupNothingIsWritten)
{
    foundation::SaveSetting("Options", "chkTakeBackup", "False");
    RegistryResults();

    ClickRepair();

    EXPECT_EQ(AppPathDefault("brindoll-repair-1.exe"), kBlankDefault);
    EXPECT_TRUE(ProgramFiles().empty());
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(Repair, RowsItCouldNotRepairAreLoggedAndCounted)
{
    HardDiskResults(2, FILE_ATTRIBUTE_READONLY);

    ClickRepair();

    ASSERT_EQ(driver.Boxes().size(), 2u);
    EXPECT_EQ(driver.Boxes()[1].text, "2 of the selected problems could not be repaired. The error log lists them.");
    EXPECT_EQ(driver.Boxes()[1].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(LoggedTexts().size(), 2u);
    for (const std::string& link : links) {
        EXPECT_TRUE(support::Exists(link)) << link;
        SetFileAttributesA(link.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(Loaded(), nullptr);
}

// Exit hides the window at once. Before anything is removed it stops the
// repair and no pair is kept; once removing has begun the repair finishes
// (every row is recorded already) and then the window closes.
TEST_F(Repair, ExitStopsTheFirstPassButLetsTheSecondFinish)
{
    struct Case {
        const char* pass;
        std::function<bool(FrmScan&)> moment;
        bool removed;
    } cases[] = {
        {"recording",
         [](FrmScan& w) { return w.lblStatusOfActionTaken.Visible() && w.views.pgbDeletingErrors.Value() == 0; },
         false},
        {"removing", [](FrmScan& w) { return w.views.pgbDeletingErrors.Value() == 1; }, true},
    };
    for (const auto& c : cases) {
        std::size_t boxes = driver.Boxes().size();
        d.reset();
        links.clear();
        HardDiskResults(3);
        bool hiddenAtOnce = false, keptLoaded = false;
        When([&] { return Loaded() && c.moment(*Loaded()); },
             [&] {
                 FrmScan& w = *Loaded();
                 Click(w.imgexit);
                 hiddenAtOnce = !w.Visible();
                 keptLoaded = Loaded() == &w;
             });

        ClickRepair();

        EXPECT_TRUE(hiddenAtOnce) << c.pass;
        EXPECT_TRUE(keptLoaded) << c.pass;
        EXPECT_EQ(Loaded(), nullptr) << c.pass;
        EXPECT_EQ(driver.Boxes().size(), boxes + 1) << c.pass;  // the question only
        for (const std::string& link : links)
            EXPECT_EQ(support::Exists(link), !c.removed) << c.pass << " " << link;
        EXPECT_EQ(PairShapes().size(), c.removed ? 2u : 0u) << c.pass;
        for (const std::string& name : ProgramFiles())
            DeleteFileA((programFolder / name).c_str());
    }
}

}  // namespace
}  // namespace scanwindows
