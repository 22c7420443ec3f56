// The one-click loop on its own tables: its section table by the fixed
// drives there are, drive rows run by position and text, where a stop during
// each registry step's last walk leaves the step, and the fonts key of a
// failed version query. Drive types and the version query are the system's,
// told otherwise through stand-ins where a case needs a machine Wine is not.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "SeededValue.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanSteps.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/ImportHook.h"
#include "support/ScanTables.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// GetDriveTypeA as the system answers, but for the letters that the running
// case reports as CD-ROM drives (which the shortcut scans do not walk, and
// on which they judge no target).
std::string notFixed;
UINT(WINAPI* systemDriveType)(LPCSTR) = nullptr;

UINT WINAPI DriveTypeWithout(LPCSTR root)
{
    if (root && notFixed.find(static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])))) !=
                    std::string::npos)
        return DRIVE_CDROM;
    return systemDriveType(root);
}

class DriveTypes {
public:
    explicit DriveTypes(std::string letters) : hook_("GetDriveTypeA", reinterpret_cast<const void*>(&DriveTypeWithout))
    {
        notFixed = std::move(letters);
        systemDriveType = hook_.Original<UINT(WINAPI*)(LPCSTR)>();
    }
    ~DriveTypes() { notFixed.clear(); }

private:
    support::ImportHook hook_;
};

// Watches the keys opened from a root (RegOpenKeyExA opens a subtree's
// start, RegOpenKeyA one key's values) for one key, while the hooks live.
HKEY watchedRoot = nullptr;
std::string watchedKey;
bool watchedKeyOpened = false;
LONG(WINAPI* systemOpenEx)(HKEY, LPCSTR, DWORD, REGSAM, PHKEY) = nullptr;
LONG(WINAPI* systemOpen)(HKEY, LPCSTR, PHKEY) = nullptr;

void Watch(HKEY root, LPCSTR path)
{
    if (root == watchedRoot && path && lstrcmpiA(path, watchedKey.c_str()) == 0)
        watchedKeyOpened = true;
}

LONG WINAPI WatchingOpenEx(HKEY root, LPCSTR path, DWORD options, REGSAM access, PHKEY key)
{
    Watch(root, path);
    return systemOpenEx(root, path, options, access, key);
}

LONG WINAPI WatchingOpen(HKEY root, LPCSTR path, PHKEY key)
{
    Watch(root, path);
    return systemOpen(root, path, key);
}

BOOL WINAPI FailingVersionQuery(LPOSVERSIONINFOA)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

class OneClickLoop : public support::ScanEngineTest {
protected:
    Rows ProgressRows() const { return support::ScanTables::Rows(tables.progress, 3); }
    // Leaves ticked only the rows named.
    void TickOnly(const std::vector<std::string>& sections)
    {
        for (int row = 0; row < tables.sections.Count(); ++row)
            tables.sections.SetChecked(row, std::find(sections.begin(), sections.end(), tables.sections.Text(row)) !=
                                                sections.end());
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < tables.sections.Count(); ++row)
            texts.push_back(tables.sections.Text(row));
        return texts;
    }
    // The dead shortcuts found, by their full paths.
    std::vector<std::string> Found() const
    {
        std::vector<std::string> found;
        for (const auto& row : tables.ProblemRows())
            found.push_back(row[kProblemFullKeyPath]);
        return found;
    }

    support::TempFolder missing;
};

TEST_F(OneClickLoop, WithoutAFixedDriveTheTableHoldsTheThirteenRegistryRows)
{
    DriveTypes none("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    LoadRegistryValues(oneClick);
    ASSERT_EQ(tables.sections.Count(), 13);
    for (int row = 0; row < 13; ++row)
        EXPECT_EQ(tables.sections.Text(row), kRegistrySections[row].name);
}

TEST_F(OneClickLoop, DriveRowsRunByTheirPositionAndTheirText)
{
    // Each case: the drives made (fixed), the letters reported as CD-ROM
    // drives, the drive rows run (C: stays unticked: its walk is the prefix's
    // whole tree, run in the case that asks for it), and what each drive row
    // ends as. Every made drive holds one dead shortcut, whose target is on
    // the drive itself (a target on a CD-ROM drive, as C: is in some cases,
    // is never judged).
    struct Case {
        const char* name;
        std::string made;
        std::string notFixed;
        bool runC;
        Rows expected;  // the progress rows of the drive rows run, in order
        std::vector<std::string> statuses;  // "Status" of every drive row, by position from 14
    } cases[] = {
        {"C: and D:",
         "D",
         "",
         true,
         {{"Windows Shortcuts(Drive C:)", "Finished", "1 Problems Found"},
          {"Windows Shortcuts(Drive D:)", "Finished", "1 Problems Found"}},
         {"FINISHED", "FINISHED"}},
        {"D: alone, at position 14",
         "D",
         "C",
         false,
         {{"Windows Shortcuts(Drive D:)", "Finished", "1 Problems Found"}},
         {"FINISHED"}},
        {"H: at position 15",
         "H",
         "",
         false,
         {{"Windows Shortcuts(Drive H:)", "Scanning", ""}},
         {"", "FINISHED"}},
        {"A: in front puts G: at position 19",
         "ADEFG",
         "",
         false,
         {{"Windows Shortcuts(Drive A:)", "Scanning", ""},
          {"Windows Shortcuts(Drive D:)", "Finished", "1 Problems Found"},
          {"Windows Shortcuts(Drive E:)", "Finished", "1 Problems Found"},
          {"Windows Shortcuts(Drive F:)", "Finished", "1 Problems Found"},
          {"Windows Shortcuts(Drive G:)", "Scanning", ""}},
         {"FINISHED", "", "FINISHED", "FINISHED", "FINISHED", "FINISHED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<support::ScopedDrive>> drives;
        for (char letter : c.made) {
            drives.push_back(std::make_unique<support::ScopedDrive>(letter));
            support::SaveShortcut(drives.back()->Root() + "dead.lnk", drives.back()->Root() + "gone.exe");
        }
        support::TempFolder onC;
        if (c.runC)
            support::SaveShortcut(onC / "dead.lnk", missing / "gone.exe");
        DriveTypes types(c.notFixed);
        tables.problems.Clear();
        tables.progress.Clear();
        LoadRegistryValues(oneClick);
        std::vector<std::string> driveRows = Texts();
        driveRows.erase(driveRows.begin(), driveRows.begin() + 13);
        if (!c.runC)
            driveRows.erase(std::remove(driveRows.begin(), driveRows.end(), DriveSectionName('C')), driveRows.end());
        TickOnly(driveRows);

        ScanRegistryAndHardDisk(oneClick);

        Rows progress = ProgressRows();
        if (c.runC) {
            // The prefix may hold dead shortcuts of its own: C:'s count is
            // the rows found there, ours among them.
            int onCFound = GetProblemsinActiveEx(oneClick, DriveSectionName('C'));
            std::vector<std::string> found = Found();
            EXPECT_NE(std::find(found.begin(), found.end(), onC / "dead.lnk"), found.end());
            ASSERT_GE(progress.size(), 1u);
            EXPECT_EQ(progress[0][2], std::to_string(onCFound) + " Problems Found");
            progress[0][2] = "1 Problems Found";
        }
        EXPECT_EQ(progress, c.expected);
        std::vector<std::string> statuses;
        for (int row = 13; row < tables.sections.Count(); ++row)
            statuses.push_back(tables.sections.SubItem(row, kSectionStatus));
        EXPECT_EQ(statuses, c.statuses);
        // No drive beyond G:, and no row past position 18, is walked.
        for (const std::string& path : Found()) {
            EXPECT_NE(path.substr(0, 2), "H:");
            EXPECT_NE(path.substr(0, 2), "G:");
            EXPECT_NE(path.substr(0, 2), "A:");
        }
    }
}

TEST_F(OneClickLoop, AStopDuringAStepsLastWalkLeavesItAsTheStepTableSays)
{
    // Stopped while the step's last walk runs, a step whose table has a stop
    // test after that walk keeps "Scanning"; the others still write their
    // count and "Finished", and their section row "FINISHED".
    struct Case {
        int step;
        bool stillCounted;
    } cases[] = {
        {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {7, false},
        {8, true}, {9, true}, {10, true}, {11, false}, {12, false},
    };
    support::ImportHook openEx("RegOpenKeyExA", reinterpret_cast<const void*>(&WatchingOpenEx));
    support::ImportHook open("RegOpenKeyA", reinterpret_cast<const void*>(&WatchingOpen));
    systemOpenEx = openEx.Original<decltype(systemOpenEx)>();
    systemOpen = open.Original<decltype(systemOpen)>();
    for (const Case& c : cases) {
        const RegistryStep& step = kRegistrySteps[c.step - 1];
        SCOPED_TRACE(step.section);
        const Walk& last = step.walks.back();
        const std::string key = last.key == std::string(kFontsKey) ? kFontsKeyNT : last.key;
        // Something for the walk to visit, so that it hands control over.
        SeededValue seeded(RootKey(last.root), last.kind == WalkKind::Keys ? key + "\\BrindollStopTest" : key,
                           "BrindollStopTest", "");
        tables.stopped = false;
        tables.problems.Clear();
        tables.progress.Clear();
        LoadRegistryValues(oneClick);
        TickOnly({step.section});
        watchedRoot = RootKey(last.root);
        watchedKey = key;
        watchedKeyOpened = false;
        StopWhen([] { return watchedKeyOpened; });

        ScanRegistryAndHardDisk(oneClick);

        ASSERT_TRUE(tables.stopped);
        ASSERT_EQ(tables.progress.Count(), 1);
        int row = c.step - 1;
        std::string count = std::to_string(GetProblemsinActiveEx(oneClick, step.section)) + " Problems Found";
        if (c.stillCounted) {
            EXPECT_EQ(ProgressRows()[0], (std::vector<std::string>{step.section, "Finished", count}));
            EXPECT_EQ(tables.sections.SubItem(row, kSectionStatus), "FINISHED");
        } else {
            EXPECT_EQ(ProgressRows()[0], (std::vector<std::string>{step.section, "Scanning", ""}));
            EXPECT_EQ(tables.sections.SubItem(row, kSectionStatus), "Scanning");
        }
    }
}

TEST_F(OneClickLoop, AFailedVersionQueryReadsTheFontsOfTheNinetyFiveFamily)
{
    SeededValue nt(HKEY_LOCAL_MACHINE, kFontsKeyNT, "Brindoll NT (TrueType)", missing / "brnt.ttf");
    SeededValue nine(HKEY_LOCAL_MACHINE, kFontsKey9x, "Brindoll Nine (TrueType)", missing / "brnine.ttf");
    support::ImportHook version("GetVersionExA", reinterpret_cast<const void*>(&FailingVersionQuery));
    LoadRegistryValues(oneClick);
    TickOnly({kWindowsFonts});

    ScanRegistryAndHardDisk(oneClick);

    Rows rows = tables.ProblemRows();
    auto has = [&](const std::string& keyValue, const std::string& key) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
            return row[kProblemKeyValue] == keyValue && row[kProblemFullKeyPath] == key;
        });
    };
    EXPECT_TRUE(has(missing / "brnine.ttf", kFontsKey9x));
    EXPECT_FALSE(has(missing / "brnt.ttf", kFontsKeyNT));
    EXPECT_EQ(ProgressRows(), (Rows{{kWindowsFonts, "Finished", std::to_string(rows.size()) + " Problems Found"}}));
}

}  // namespace
