// The section loaders: the registry rows, and one row per fixed drive.
#include <gtest/gtest.h>

#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/ScanTables.h"

using namespace registryscan;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Expected rows in table order, since the tests compare whole tables: section name, two blank
// columns, then the rating. The one-click test reuses them as the start of its longer list.
const Rows kRegistryRows = {
    {"Registry Integrity", "", "", "Medium"}, {"ActiveX \\ COM", "", "", "High"},
    {"ActiveX \\ COM Subsections", "", "", "High"}, {"File Extensions", "", "", "Medium"},
    {"Application Paths", "", "", "Medium"}, {"Device Drivers", "", "", "Medium"},
    {"Windows Fonts", "", "", "Medium"}, {"Help Files", "", "", "Low"},
    {"Microsoft Shared", "", "", "Medium"}, {"Windows Startup", "", "", "Medium"},
    {"Uninstall Section", "", "", "Medium"}, {"VxD Section", "", "", "Medium"},
    {"MS-Dos Shortcuts", "", "", "Medium"},
};

class SectionTables : public support::ScanEngineTest {
protected:
    Rows SectionRows() const { return support::ScanTables::Rows(tables.sections, 4); }
    bool AllTicked() const
    {
        // An empty table also passes, so each test compares the rows before relying on this.
        for (int row = 0; row < tables.sections.Count(); ++row)
            if (!tables.sections.Checked(row))
                return false;
        return true;
    }
};

TEST_F(SectionTables, TheScanWindowGetsTheThirteenRegistrySectionsOnly)
{
    // A second fixed drive is present, so a drive row added for this window would break the
    // comparison.
    support::ScopedDrive d('D');
    // The stale row and the repeated load show that loading replaces the table's contents: 13 rows
    // remain, not 14 or 26.
    tables.sections.AddRow({"left over"});
    LoadRegistryValues(scanWindow);
    LoadRegistryValues(scanWindow);
    EXPECT_EQ(SectionRows(), kRegistryRows);
    EXPECT_TRUE(AllTicked());
}

TEST_F(SectionTables, TheOneClickWindowEndsWithOneRowPerFixedDriveInDriveOrder)
{
    // Made out of letter order, so the expected C, D, F cannot come from the order of creation.
    support::ScopedDrive f('F');
    support::ScopedDrive d('D');
    LoadRegistryValues(oneClick);
    Rows expected = kRegistryRows;
    for (const char* drive : {"C", "D", "F"})
        expected.push_back({std::string("Windows Shortcuts(Drive ") + drive + ":)", "", "", "High"});
    EXPECT_EQ(SectionRows(), expected);
    EXPECT_TRUE(AllTicked());
}

TEST_F(SectionTables, ShortcutSectionsAreAppended)
{
    support::ScopedDrive e('E');
    LoadShortcutSections(scanWindow);
    // Unlike LoadRegistryValues, a second call keeps the earlier rows: three become six,
    // duplicates included.
    LoadShortcutSections(scanWindow);
    const Rows once = {{"MS-Dos Shortcuts", "", "", "Medium"},
                       {"Windows Shortcuts(Drive C:)", "", "", "High"},
                       {"Windows Shortcuts(Drive E:)", "", "", "High"}};
    Rows twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(SectionRows(), twice);
    EXPECT_TRUE(AllTicked());
}

}  // namespace
