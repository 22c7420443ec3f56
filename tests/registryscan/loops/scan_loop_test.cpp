// Both scan loops over the real scanned roots (with a few problems seeded in
// them) and over made drives.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>

#include "SeededValue.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/RegistrySandbox.h"
#include "support/ScanTables.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace {

using Rows = std::vector<std::vector<std::string>>;

const COLORREF kWhite = RGB(255, 255, 255);

// Each test fills the section table, runs one of the two loops to its end or to a planned stop,
// then reads the tables and labels the loop wrote. Nothing creates files directly in the temporary
// folder, so a path below it serves as a target that is gone.
class ScanLoops : public support::ScanEngineTest {
protected:
    Rows ProgressRows() const { return support::ScanTables::Rows(tables.progress, 3); }
    Rows SectionRows() const { return support::ScanTables::Rows(tables.sections, 3); }
    // Counts again from the problem table as it stands at the call, because the real registry may
    // add rows of its own and no fixed number would hold. The wording has no singular: one row
    // gives "1 Problems Found".
    std::string Count(const std::string& section)
    {
        return std::to_string(GetProblemsinActiveEx(scanWindow, section)) + " Problems Found";
    }
    // Every progress row reads "Finished" and its section's count, white
    // where the count is not 0; every section row "FINISHED" and the count.
    void ExpectEveryRowFinished(int progressRows)
    {
        // A failed ASSERT in a helper returns from the helper only, so the calling test still runs
        // its own checks after it.
        ASSERT_EQ(tables.progress.Count(), progressRows);
        for (int row = 0; row < tables.progress.Count(); ++row) {
            std::string section = tables.progress.Text(row);
            std::string count = Count(section);
            EXPECT_EQ(ProgressRows()[row], (std::vector<std::string>{section, "Finished", count}));
            // Comparing two truths tests both directions: a row with problems that is not white
            // fails, and so does a white row with none.
            EXPECT_EQ(tables.progress.ForeColor(row) == kWhite, count != "0 Problems Found") << section;
        }
        for (int row = 0; row < tables.sections.Count(); ++row) {
            // Unticked rows are passed over here because the loop leaves their columns blank; the
            // tests that untick a row check that themselves.
            if (tables.sections.Checked(row)) {
                EXPECT_EQ(SectionRows()[row],
                          (std::vector<std::string>{tables.sections.Text(row), "FINISHED",
                                                    Count(tables.sections.Text(row))}));
            }
        }
    }

    support::TempFolder folder;
};

TEST_F(ScanLoops, ARegistryScanRunsTheThirteenStepsInTableOrder)
{
    // For a help file the value's name is the file and its data the folder, so the row expected
    // below joins the two into the path of brgone.hlp. The font values carry the whole path in
    // their data.
    SeededValue help(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "brgone.hlp", folder.Path());
    SeededValue fontNT(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                       "Brindoll Gone (TrueType)", folder / "brgone.ttf");
    // This value is just as broken as the NT one but sits in the other fonts key. It must give no
    // row, which shows that only one of the two lists is read.
    SeededValue font9x(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts",
                       "Brindoll Nine (TrueType)", folder / "brnine.ttf");
    scanWindow.SetScanKind(kScanTypeRegistry);
    LoadRegistryValues(scanWindow);

    ScanRegistryAndHardDisk(scanWindow);

    ExpectEveryRowFinished(13);
    for (int row = 0; row < 13; ++row)
        EXPECT_EQ(tables.progress.Text(row), kRegistrySections[row].name);
    EXPECT_EQ(tables.progress.SubItem(5, 2), "0 Problems Found");   // Device Drivers
    EXPECT_EQ(tables.progress.SubItem(12, 2), "0 Problems Found");  // MS-Dos Shortcuts
    EXPECT_EQ(tables.totalLabel.Caption(), "System Problems: " + std::to_string(tables.problems.Count()));
    Rows rows = tables.ProblemRows();
    // Looks for a whole row anywhere in the table, since problems already in the real registry can
    // stand before or after the seeded ones.
    auto has = [&](const std::vector<std::string>& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    // The first column is the root key as a signed 32-bit number: HKEY_LOCAL_MACHINE is
    // 0x80000002, or 2147483650, and less 4294967296 that is -2147483646.
    EXPECT_TRUE(has({"-2147483646", "brgone.hlp", folder / "brgone.hlp", kHelpFiles,
                     "SOFTWARE\\Microsoft\\Windows\\Help", "HKEY_LOCAL_MACHINE"}));
    // The fonts list of the NT family, which Wine is.
    EXPECT_TRUE(has({"-2147483646", "Brindoll Gone (TrueType)", folder / "brgone.ttf", kWindowsFonts,
                     "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", "HKEY_LOCAL_MACHINE"}));
    for (const auto& row : rows)
        EXPECT_NE(row[2], folder / "brnine.ttf");
    EXPECT_FALSE(tables.statusLabel.Visible());
}

TEST_F(ScanLoops, TheOneClickLoopNumbersByPositionAndScansDrivesInStepsFourteenOn)
{
    support::ScopedDrive d('D');
    support::SaveShortcut(d.Root() + "dead.lnk", folder / "gone.exe");
    LoadRegistryValues(oneClick);
    // Thirteen registry sections, then C: in row 13 and D: in row 14. With C: unticked the
    // progress list gets 14 rows, so D: is row 13 there while it stays row 14 in the section
    // table.
    ASSERT_EQ(tables.sections.Count(), 15);
    tables.sections.SetChecked(13, false);  // C: (its walk is the shortcut tests' business)
    // Marker texts: if the one-click loop wrote to either label, the checks at the end would no
    // longer find them.
    tables.totalLabel.SetCaption("untouched");
    tables.keyLabel.SetCaption("untouched");
    std::string statusDuringRegistry;  // as it reads while step 2 runs
    // Used as a probe and not as a stop, since it returns false every time. Two progress rows mean
    // the second step is running, and the test for an empty string keeps the first caption read.
    StopWhen([&] {
        if (tables.progress.Count() == 2 && statusDuringRegistry.empty())
            statusDuringRegistry = tables.statusLabel.Caption();
        return false;
    });

    ScanRegistryAndHardDisk(oneClick);

    ExpectEveryRowFinished(14);
    EXPECT_EQ(tables.progress.Text(13), "Windows Shortcuts(Drive D:)");
    EXPECT_EQ(tables.progress.SubItem(13, 2), "1 Problems Found");
    EXPECT_EQ(tables.progress.ForeColor(13), kWhite);
    EXPECT_EQ(SectionRows()[13], (std::vector<std::string>{"Windows Shortcuts(Drive C:)", "", ""}));
    EXPECT_TRUE(tables.statusLabel.Visible());
    EXPECT_EQ(tables.statusLabel.Caption(), "Scaning Hard Drives");
    EXPECT_EQ(statusDuringRegistry, "Scaning Registry");
    EXPECT_EQ(tables.totalLabel.Caption(), "untouched");
    EXPECT_EQ(tables.keyLabel.Caption(), "untouched");
}

TEST_F(ScanLoops, AHardDiskScanNumbersFromStepThirteenAndCoversAtMostFiveDrives)
{
    // The vector holds pointers, so its growth moves those and not the drives, and all six drives
    // last until the test ends.
    std::vector<std::unique_ptr<support::ScopedDrive>> drives;
    for (char letter : {'D', 'E', 'F', 'G', 'H', 'I'})
        drives.push_back(std::make_unique<support::ScopedDrive>(letter));
    // Dead shortcuts go on the first made drive, on G:, the last one covered, and on H:, the first
    // one beyond. A scan of H: would raise the total from 2 to 3.
    support::SaveShortcut(drives[0]->Root() + "dead.lnk", folder / "gone.exe");
    support::SaveShortcut(drives[3]->Root() + "dead.lnk", folder / "gone.exe");
    support::SaveShortcut(drives[4]->Root() + "dead.lnk", folder / "gone.exe");  // H: is never scanned
    scanWindow.SetScanKind(kScanTypeHardDisk);
    LoadShortcutSections(scanWindow);
    // Row 0 is MS-Dos Shortcuts and takes step 13; C: to I: follow in rows 1 to 7. Steps 14 to 18
    // are therefore C: to G:, and the unticked C: still uses up one of the five.
    ASSERT_EQ(tables.sections.Count(), 8);
    tables.sections.SetChecked(1, false);  // C:

    ScanRegistryAndHardDisk(scanWindow);

    EXPECT_EQ(ProgressRows(), (Rows{
                                  {"MS-Dos Shortcuts", "Finished", "0 Problems Found"},
                                  {"Windows Shortcuts(Drive D:)", "Finished", "1 Problems Found"},
                                  {"Windows Shortcuts(Drive E:)", "Finished", "0 Problems Found"},
                                  {"Windows Shortcuts(Drive F:)", "Finished", "0 Problems Found"},
                                  {"Windows Shortcuts(Drive G:)", "Finished", "1 Problems Found"},
                                  {"Windows Shortcuts(Drive H:)", "Scanning", ""},
                                  {"Windows Shortcuts(Drive I:)", "Scanning", ""},
                              }));
    EXPECT_EQ(SectionRows()[1], (std::vector<std::string>{"Windows Shortcuts(Drive C:)", "", ""}));
    // A ticked row beyond the last drive step is still marked "FINISHED" in the section table, but
    // with no count, while its progress row stays at "Scanning".
    EXPECT_EQ(SectionRows()[6], (std::vector<std::string>{"Windows Shortcuts(Drive H:)", "FINISHED", ""}));
    EXPECT_EQ(tables.problems.Count(), 2);
    EXPECT_EQ(tables.totalLabel.Caption(), "System Problems: 2");
    EXPECT_EQ(tables.keyLabel.Caption(), "Scanning...");
}

TEST_F(ScanLoops, AHardDiskScanFollowsPositionsNotTexts)
{
    // The shortcut rows appended to an earlier registry run's table: no drive
    // row reaches a drive step, and an unticked row still gets the total.
    support::ScopedDrive d('D');
    support::SaveShortcut(d.Root() + "dead.lnk", folder / "gone.exe");
    scanWindow.SetScanKind(kScanTypeHardDisk);
    LoadRegistryValues(scanWindow);
    LoadShortcutSections(scanWindow);
    // Of the 16 rows, 13 registry and 3 shortcut ones, this leaves 15 for the progress list. From
    // here on a progress row is one less than its section row: "File Extensions" is 2 there and 3
    // here.
    tables.sections.SetChecked(2, false);

    ScanRegistryAndHardDisk(scanWindow);

    Rows progress = ProgressRows();
    ASSERT_EQ(progress.size(), 15u);
    // Row 0 gets step 13, the MS-Dos one, whatever its text says, so it finishes with 0. D: in row
    // 15 would be step 28, far past the drive steps, and its dead shortcut is not found.
    EXPECT_EQ(progress[0], (std::vector<std::string>{"Registry Integrity", "Finished", "0 Problems Found"}));
    EXPECT_EQ(progress[1], (std::vector<std::string>{"ActiveX \\ COM", "Scanning", ""}));
    EXPECT_EQ(progress[2], (std::vector<std::string>{"File Extensions", "Scanning", ""}));
    EXPECT_EQ(progress[14], (std::vector<std::string>{"Windows Shortcuts(Drive D:)", "Scanning", ""}));
    EXPECT_EQ(SectionRows()[2], (std::vector<std::string>{"ActiveX \\ COM Subsections", "", ""}));
    for (int row : {1, 3, 12, 14, 15})
        EXPECT_EQ(tables.sections.SubItem(row, 1), "FINISHED") << row;
    EXPECT_EQ(tables.problems.Count(), 0);
    EXPECT_EQ(tables.totalLabel.Caption(), "System Problems: 0");
}

TEST_F(ScanLoops, StopDuringAWalkThatATestFollowsLeavesTheSectionScanning)
{
    scanWindow.SetScanKind(kScanTypeRegistry);
    LoadRegistryValues(scanWindow);
    // The second progress row appears when step 2 begins, so the stop falls inside that step,
    // after step 1 has written its count.
    StopWhen([this] { return tables.progress.Count() == 2; });

    ScanRegistryAndHardDisk(scanWindow);

    EXPECT_EQ(ProgressRows(), (Rows{{"Registry Integrity", "Finished", Count(kRegistryIntegrity)},
                                    {"ActiveX \\ COM", "Scanning", ""}}));
    EXPECT_EQ(SectionRows()[1], (std::vector<std::string>{"ActiveX \\ COM", "Scanning", ""}));
    EXPECT_EQ(SectionRows()[2], (std::vector<std::string>{"ActiveX \\ COM Subsections", "", ""}));
    // The total still dates from the end of step 1. Rows that step 2 listed before the stop are
    // not in it, hence the count of the first section alone.
    EXPECT_EQ(tables.totalLabel.Caption(),
              "System Problems: " + std::to_string(GetProblemsinActiveEx(scanWindow, kRegistryIntegrity)));
}

TEST_F(ScanLoops, StopDuringAWalkNoTestFollowsStillCountsTheSection)
{
    // Step 1 walks the names under CLSID (a test follows), then TypeLib (none
    // follows): a stop in the TypeLib walk still writes step 1's count.
    HKEY classes = nullptr;
    // The number of pumps in the names walk depends on the machine, so the subkeys are counted
    // before the stop is placed.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &classes), ERROR_SUCCESS);
    DWORD subkeys = 0;
    RegQueryInfoKeyA(classes, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(classes);
    scanWindow.SetScanKind(kScanTypeRegistry);
    LoadRegistryValues(scanWindow);
    tables.totalLabel.SetCaption("before");
    // With 100 names under CLSID the stop would come at pump 13 + 100 + 1 = 114. One pump earlier
    // it would still fall in the names walk, which a test follows, and step 1 would get no count.
    StopAtYield(13 + static_cast<int>(subkeys) + 1);  // the reset pass, the names, then TypeLib's first pump

    ScanRegistryAndHardDisk(scanWindow);

    EXPECT_EQ(ProgressRows(), (Rows{{"Registry Integrity", "Finished", Count(kRegistryIntegrity)}}));
    EXPECT_EQ(SectionRows()[0], (std::vector<std::string>{"Registry Integrity", "FINISHED",
                                                          Count(kRegistryIntegrity)}));
    // The section's own count is written after the stop, but the total label is not, and no second
    // progress row is begun.
    EXPECT_EQ(tables.totalLabel.Caption(), "before");
}

TEST_F(ScanLoops, StopDuringADriveScanCountsTheDriveButLeavesItUnfinished)
{
    support::ScopedDrive d('D');
    support::ScopedDrive e('E');
    // Two folders with a dead shortcut each: the stop comes at the first problem, so a count of 1
    // shows that the walk did not go on to the second.
    for (const char* sub : {"A", "B"}) {
        support::MakeFolder(d.Root() + sub);
        support::SaveShortcut(d.Root() + sub + "\\dead.lnk", folder / "gone.exe");
    }
    scanWindow.SetScanKind(kScanTypeHardDisk);
    LoadShortcutSections(scanWindow);
    tables.sections.SetChecked(1, false);  // C:
    StopWhen([this] { return tables.problems.Count() == 1; });

    ScanRegistryAndHardDisk(scanWindow);

    EXPECT_EQ(ProgressRows(), (Rows{{"MS-Dos Shortcuts", "Finished", "0 Problems Found"},
                                    {"Windows Shortcuts(Drive D:)", "Finished", "1 Problems Found"}}));
    // A drive cut short reads "Finished" in the section table, where a completed one reads
    // "FINISHED"; E: after it is not begun at all.
    EXPECT_EQ(SectionRows()[2], (std::vector<std::string>{"Windows Shortcuts(Drive D:)", "Finished",
                                                          "1 Problems Found"}));
    EXPECT_EQ(SectionRows()[3], (std::vector<std::string>{"Windows Shortcuts(Drive E:)", "", ""}));
}

}  // namespace
