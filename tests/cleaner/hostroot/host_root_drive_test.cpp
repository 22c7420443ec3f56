// Run by scripts/in-host-root-prefix.sh in a prefix of its own that keeps
// Wine's default Z:, the host's root directory as a fixed drive. The junk
// search's drive lists take that drive as a network drive: the cleaners'
// drive boxes leave it unticked and "vb.log" keeps no tick for it. Nothing
// here may search or delete: Z: is the whole machine.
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

// The prefix is the one meant: Z: there is "/" and reported as fixed.
TEST(HostRootDrive, TheDefaultZIsTheHostRootAndTheJunkSearchTakesItAsANetworkDrive)
{
    ASSERT_EQ(foundation::DriveTypeOf('Z'), foundation::kDriveFixed);
    EXPECT_TRUE(foundation::IsHostRootDrive('Z'));
    EXPECT_TRUE(foundation::IsHostRootDrive('z'));
    EXPECT_FALSE(foundation::IsHostRootDrive('C'));
    EXPECT_FALSE(foundation::IsHostRootDrive('Q'));  // no such drive

    std::vector<Drive> all = foundation::Drives(), cleaned = foundation::DrivesToClean();
    ASSERT_EQ(cleaned.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(cleaned[i].DriveLetter, all[i].DriveLetter);
        int expected = all[i].DriveLetter == 'Z' ? foundation::kDriveNetwork : all[i].DriveType;
        EXPECT_EQ(cleaned[i].DriveType, expected) << all[i].DriveLetter;
    }
}

// The shortcut scans walk only the drives that have a row: both windows'
// tables get one for C: and none for Z:.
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
        EXPECT_EQ(std::find(rows.begin(), rows.end(), "Windows Shortcuts(Drive Z:)"), rows.end());
    }
}

struct CleanerWindows : ::testing::Test, support::ProgramFixture {
    support::TempFolder fixtures;
    cleanertest::SpecialFolders special{fixtures.Path() + "\\", fixtures.Path(), fixtures.Path(), fixtures.Path()};
    const int c = PlaceOf('C');
    const int z = PlaceOf('Z');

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

// Opened without saved choices, then closed: C: ticked, Z: neither ticked,
// shown nor counted, and "vb.log" keeps C:'s tick alone.
TEST_F(CleanerWindows, BothLeaveZUntickedAndSaveNoTickForIt)
{
    ASSERT_EQ(c, 0);
    ASSERT_GT(z, c);
    for (bool oneClick : {false, true}) {
        SCOPED_TRACE(oneClick ? "frmkelmar" : "frmfilesdelete");
        DeleteFileA((programFolder / "vb.log").c_str());
        ui::Form& window = oneClick ? static_cast<ui::Form&>(cleaner::frmkelmar()) : cleaner::frmfilesdelete();
        auto& boxes = oneClick ? cleaner::frmkelmar().Check3 : cleaner::frmfilesdelete().Check3;
        int counted = oneClick ? cleaner::frmkelmar().DriveCheckCount() : cleaner::frmfilesdelete().DriveCheckCount();
        EXPECT_EQ(boxes(c).Value(), ui::CheckBox::kChecked);
        ASSERT_TRUE(boxes.Exists(z));
        EXPECT_EQ(boxes(z).Value(), ui::CheckBox::kUnchecked);
        EXPECT_FALSE(boxes(z).Visible());
        EXPECT_EQ(boxes(z).Tag(), "");
        EXPECT_EQ(counted, z);  // the drives before Z:
        window.Unload();
        EXPECT_EQ(DriveLines(), std::to_string(z) + "\r\n1" + std::string(static_cast<std::size_t>(z - 1), '0') +
                                    "\r\n");
    }
}

// A "vb.log" that an earlier version saved with Z: ticked: the tick lands on
// a box that no drive set, which the search passes over, and the file is
// saved again without it.
TEST_F(CleanerWindows, ATickForZInTheSavedChoicesIsDropped)
{
    std::string ticks(static_cast<std::size_t>(z + 1), '1');
    support::WriteFile(programFolder / "vb.log", "0\r\n11111111111111111111\r\n1111\r\n" + std::to_string(z + 1) + "\r\n" +
                                               ticks + "\r\n");
    cleaner::FrmFilesDelete& window = cleaner::frmfilesdelete();
    EXPECT_EQ(window.Check3(z).Tag(), "");
    EXPECT_FALSE(window.Check3(z).Visible());
    window.Unload();
    EXPECT_EQ(DriveLines(), std::to_string(z) + "\r\n" + std::string(static_cast<std::size_t>(z), '1') + "\r\n");
}

}  // namespace
