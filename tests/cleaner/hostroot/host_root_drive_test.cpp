// Run by scripts/in-host-root-prefix.sh in a prefix of its own with C:, V:
// and Z:, where V: and Z: both lead to the host's root directory (Z: as
// Wine makes it, V: a second letter linked to "/"), both fixed drives. The
// junk search's drive lists take both as network drives: the cleaners' drive
// boxes leave them unticked and "vb.log" keeps no tick for them. Nothing
// here may search or delete: V: and Z: are the whole machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CleanerTesting.h"
#include "cleaner/JunkTable.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "cleaner/windows/OneClickWindow.h"
#include "foundation/Drives.h"
#include "registryscan/Sections.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/ScanTables.h"
#include "support/ScriptedDriver.h"

namespace {

using foundation::Drive;

// The drive's place among the machine's drives, and so its box's.
int PlaceOf(char letter)
{
    std::vector<Drive> drives = foundation::Drives();
    auto drive = std::find_if(drives.begin(), drives.end(), [&](const Drive& d) { return d.DriveLetter == letter; });
    return drive == drives.end() ? -1 : static_cast<int>(drive - drives.begin());
}

// The letters of the prefix that lead to the host's root.
const char kHostRoots[] = {'V', 'Z'};

bool IsHostRootLetter(char letter)
{
    return std::find(std::begin(kHostRoots), std::end(kHostRoots), letter) != std::end(kHostRoots);
}

// The prefix is the one meant: C:, V: and Z:, all fixed; V: and Z: are the
// host's root by identity (Wine names only Z:'s root "/"), under either case
// of their letter, and the junk search takes them as network drives.
TEST(HostRootDrive, EveryLetterOfTheHostRootIsOneAndTheJunkSearchTakesItAsANetworkDrive)
{
    std::vector<Drive> all = foundation::Drives();
    std::string letters;
    for (const Drive& drive : all) {
        letters += drive.DriveLetter;
        ASSERT_EQ(drive.DriveType, foundation::kDriveFixed) << drive.DriveLetter;
    }
    ASSERT_EQ(letters, "CVZ");
    for (char letter : {'C', 'V', 'Z', 'Q'}) {  // Q: no such drive
        bool hostRoot = IsHostRootLetter(letter);
        EXPECT_EQ(foundation::IsHostRootDrive(letter), hostRoot) << letter;
        EXPECT_EQ(foundation::IsHostRootDrive(static_cast<char>(letter - 'A' + 'a')), hostRoot) << letter;
    }

    std::vector<Drive> cleaned = foundation::DrivesToClean();
    ASSERT_EQ(cleaned.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(cleaned[i].DriveLetter, all[i].DriveLetter);
        int expected = IsHostRootLetter(all[i].DriveLetter) ? foundation::kDriveNetwork : all[i].DriveType;
        EXPECT_EQ(cleaned[i].DriveType, expected) << all[i].DriveLetter;
    }
}

// The shortcut scans walk only the drives that have a row: both windows'
// tables get one for C: and none for V: or Z:.
TEST(HostRootDrive, TheShortcutScansListNoRowForIt)
{
    support::ScriptedDriver driver;
    support::ScanTables tables;
    for (bool oneClick : {false, true}) {
        SCOPED_TRACE(oneClick ? "frmkelmar" : "frmscan");
        registryscan::ScanTarget target = oneClick ? tables.OneClickWindow() : tables.ScanWindow();
        tables.sections.Clear();
        registryscan::LoadShortcutSections(target);
        std::vector<std::string> rows;
        for (int row = 0; row < tables.sections.Count(); ++row)
            rows.push_back(tables.sections.Text(row));
        EXPECT_NE(std::find(rows.begin(), rows.end(), "Windows Shortcuts(Drive C:)"), rows.end());
        for (char letter : kHostRoots)
            EXPECT_EQ(std::find(rows.begin(), rows.end(), registryscan::DriveSectionName(letter)), rows.end())
                << letter;
    }
}

struct CleanerWindows : ::testing::Test, support::ProgramFixture {
    support::TempFolder fixtures;
    cleanertest::SpecialFolders special{fixtures.Path() + "\\", fixtures.Path(), fixtures.Path(), fixtures.Path()};

    CleanerWindows()
    {
        cleanertest::CopyVesk(programFolder.Path());
        cleaner::InitJunkTable();
    }

    std::string Choices() const { return support::ReadFile(programFolder / "vb.log"); }
    // The last two lines of "vb.log": the count of drive digits and the digits.
    std::string DriveLines() const
    {
        std::string text = Choices();
        std::size_t end = text.rfind("\r\n", text.size() - 3);
        end = text.rfind("\r\n", end - 1);
        return text.substr(end + 2);
    }
};

// Opened without saved choices, then closed: C: ticked; V: and Z: neither
// ticked, shown nor counted; "vb.log" keeps C:'s tick alone.
TEST_F(CleanerWindows, BothLeaveTheHostRootUntickedAndSaveNoTickForIt)
{
    for (bool oneClick : {false, true}) {
        SCOPED_TRACE(oneClick ? "frmkelmar" : "frmfilesdelete");
        DeleteFileA((programFolder / "vb.log").c_str());
        ui::Form& window = oneClick ? static_cast<ui::Form&>(cleaner::frmkelmar()) : cleaner::frmfilesdelete();
        auto& boxes = oneClick ? cleaner::frmkelmar().Check3 : cleaner::frmfilesdelete().Check3;
        int counted = oneClick ? cleaner::frmkelmar().DriveCheckCount() : cleaner::frmfilesdelete().DriveCheckCount();
        EXPECT_EQ(boxes(PlaceOf('C')).Value(), ui::CheckBox::kChecked);
        for (char letter : kHostRoots) {
            int place = PlaceOf(letter);
            ASSERT_TRUE(boxes.Exists(place)) << letter;
            EXPECT_EQ(boxes(place).Value(), ui::CheckBox::kUnchecked) << letter;
            EXPECT_FALSE(boxes(place).Visible()) << letter;
            EXPECT_EQ(boxes(place).Tag(), "") << letter;
        }
        EXPECT_EQ(counted, 1);  // C:
        window.Unload();
        EXPECT_EQ(DriveLines(), "1\r\n1\r\n");
    }
}

// A "vb.log" that an earlier version saved with every drive ticked: the
// ticks land on boxes that no drive set, which the search passes over, and
// the file is saved again without them.
TEST_F(CleanerWindows, ATickForTheHostRootInTheSavedChoicesIsDropped)
{
    support::WriteFile(programFolder / "vb.log", "0\r\n11111111111111111111\r\n1111\r\n3\r\n111\r\n");
    cleaner::FrmFilesDelete& window = cleaner::frmfilesdelete();
    for (char letter : kHostRoots) {
        EXPECT_EQ(window.Check3(PlaceOf(letter)).Tag(), "") << letter;
        EXPECT_FALSE(window.Check3(PlaceOf(letter)).Visible()) << letter;
    }
    window.Unload();
    EXPECT_EQ(DriveLines(), "1\r\n1\r\n");
}

}  // namespace
