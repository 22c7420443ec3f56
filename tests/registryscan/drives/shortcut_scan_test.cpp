// The dead-shortcut scan of a made fixed drive D:.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>

#include "foundation/ExactText.h"
#include "foundation/LongPath.h"
#include "registryscan/Sections.h"
#include "registryscan/ShortcutScan.h"
#include "support/Drives.h"
#include "support/Links.h"
#include "support/ScanTables.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class ShortcutScan : public support::ScanEngineTest {
protected:
    ShortcutScan()
    {
        support::WriteFile(targets / "present.exe", "x");
        support::WriteFile(targets / "hidden.exe", "x");
        SetFileAttributesA((targets / "hidden.exe").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        support::MakeFolder(targets / "Dir.d");
        support::MakeFolder(targets / "Nodes");
        tables.sections.AddRow({section});
        tables.sections.SetChecked(0, true);
    }
    ~ShortcutScan() override { SetFileAttributesA((targets / "hidden.exe").c_str(), FILE_ATTRIBUTE_NORMAL); }

    std::string OnD(const std::string& relative) const { return d.Root() + relative; }
    void Shortcut(const std::string& relative, const std::string& target)
    {
        auto slash = relative.rfind('\\');
        if (slash != std::string::npos)
            MakeFolders(relative.substr(0, slash));
        support::SaveShortcut(OnD(relative), target);
    }
    // The same to a target in `targets` given by its wide path below it.
    void Shortcut(const std::string& relative, const std::wstring& target)
    {
        support::SaveShortcut(OnD(relative), Wide(target));
    }
    // The wide path of `relative` below `targets`.
    std::wstring Wide(const std::wstring& relative) const
    {
        return foundation::WideText(targets.Path()) + L"\\" + relative;
    }
    void MakeFolders(const std::string& relative)
    {
        std::string path = d.Root();
        for (std::size_t at = 0; at != std::string::npos;) {
            auto next = relative.find('\\', at);
            path += relative.substr(at, next == std::string::npos ? next : next - at) + "\\";
            CreateDirectoryA(path.c_str(), nullptr);
            at = next == std::string::npos ? next : next + 1;
        }
    }
    Rows DeadShortcutRow(const std::string& shortcut, const std::string& target) const
    {
        return {{section, "", target + " -> " + shortcut, section, shortcut, ""}};
    }
    // The rows of several dead shortcuts ({shortcut, target} each), sorted.
    Rows SortedDeadShortcutRows(const std::vector<std::pair<std::string, std::string>>& shortcuts) const
    {
        Rows rows;
        for (const auto& [shortcut, target] : shortcuts)
            rows.push_back(DeadShortcutRow(shortcut, target).front());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    Rows SortedRows() const
    {
        Rows rows = tables.ProblemRows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    support::ScopedDrive d{'D'};
    support::TempFolder targets;
    const std::string section = "Windows Shortcuts(Drive D:)";
};

TEST_F(ShortcutScan, ListsEachShortcutWhoseTargetIsGone)
{
    Shortcut("dead.lnk", targets / "gone.exe");
    Shortcut("Sub\\Deeper\\UPPER.LNK", targets / "gone2.exe");
    Shortcut("live.lnk", targets / "present.exe");
    Shortcut("hidden.lnk", targets / "hidden.exe");
    Shortcut("folder.lnk", targets / "Dir.d");
    Shortcut("nodes.lnk", targets / "Nodes\\gone.exe");
    Shortcut("nodot.lnk", targets / "gonefile");
    Shortcut("none.lnk", "");
    support::WriteFile(OnD("fake.lnk"), "no shortcut");
    support::WriteFile(OnD("dead.lnk.txt"), support::ReadFile(OnD("dead.lnk")));
    support::WriteFile(OnD("dead.lnk2"), support::ReadFile(OnD("dead.lnk")));
    // The recycle-bin stores and the browser cache are walked, not reported.
    for (const char* store : {"Recycled", "RECYCLER\\S-1-5-21", "$Recycle.Bin\\S-1-5-21",
                              "Temporary Internet Files\\Content.IE5"})
        Shortcut(std::string(store) + "\\dead.lnk", targets / "gone.exe");

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(SortedRows(), SortedDeadShortcutRows({{OnD("dead.lnk"), targets / "gone.exe"},
                                                    {OnD("Sub\\Deeper\\UPPER.LNK"), targets / "gone2.exe"}}));
    // A file that is no shortcut cannot be read: logged, not reported.
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"GetTarget"});
}

TEST_F(ShortcutScan, ATargetOnADriveThatCannotBeReadIsNotMissing)
{
    // Made while Q: is mapped, then Q: goes.
    {
        support::ScopedDrive q('Q');
        Shortcut("unmapped.lnk", "Q:\\gone.exe");
    }
    GetAllHardDrives(scanWindow, section);
    EXPECT_EQ(tables.problems.Count(), 0);
}

// Only CD-ROM drives' targets are passed over (a disc may be out), every
// CD-ROM drive's: on a machine with one disk, or with two and no CD-ROM
// drive, dead targets on every disk are listed. The shortcuts, one to a
// missing file on C: and one on each made drive, lie in a folder on C:,
// walked alone.
using CdRomDrive = support::ScanEngineTest;

TEST_F(CdRomDrive, TargetsOnEveryCdRomDriveAndOnlyThereArePassedOver)
{
    using support::DriveKind;
    struct Made {
        char letter;
        DriveKind kind;
    };
    struct Case {
        const char* machine;
        std::vector<Made> drives;  // beside C:
        std::vector<std::string> cdRoms;
        std::string listedLetters;  // the drives whose dead targets are listed
    } cases[] = {
        {"C: alone", {}, {}, "C"},
        {"C: and the CD-ROM drive D:", {{'D', DriveKind::CdRom}}, {"D:"}, "C"},
        {"C: and D:, both fixed", {{'D', DriveKind::Fixed}}, {}, "CD"},
        {"C: and the CD-ROM drives D: and E:", {{'D', DriveKind::CdRom}, {'E', DriveKind::CdRom}}, {"D:", "E:"}, "C"},
        {"C:, the CD-ROM drive D: and the disk E:", {{'D', DriveKind::CdRom}, {'E', DriveKind::Fixed}}, {"D:"}, "CE"},
        {"C:, the disk D: and the CD-ROM drive E:", {{'D', DriveKind::Fixed}, {'E', DriveKind::CdRom}}, {"E:"}, "CD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        tables.problems.Clear();
        std::vector<std::unique_ptr<support::ScopedDrive>> drives;
        for (const Made& made : c.drives)
            drives.push_back(std::make_unique<support::ScopedDrive>(made.letter, made.kind));
        support::TempFolder shortcuts, targets;
        std::map<char, std::string> shortcutOf = {{'C', shortcuts / "toC.lnk"}};
        std::map<char, std::string> targetOf = {{'C', targets / "gone.exe"}};
        for (const Made& made : c.drives) {
            shortcutOf[made.letter] = shortcuts / (std::string("to") + made.letter + ".lnk");
            targetOf[made.letter] = std::string(1, made.letter) + ":\\gone.exe";
        }
        for (const auto& [letter, shortcut] : shortcutOf)
            support::SaveShortcut(shortcut, targetOf[letter]);
        EXPECT_EQ(GetCdRom(), c.cdRoms);

        FindFilesAPI(scanWindow, shortcuts.Path(), "Windows Shortcuts(Drive C:)");

        std::vector<std::string> listed;
        for (const auto& row : tables.ProblemRows())
            listed.push_back(row[kProblemKeyValue]);
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected;
        for (char letter : c.listedLetters)
            expected.push_back(targetOf[letter] + " -> " + shortcutOf[letter]);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(ShortcutScan, NeverFollowsAFolderLinkOutOfTheDriveNorLoops)
{
    support::TempFolder outside;
    support::SaveShortcut(outside / "dead.lnk", targets / "gone.exe");
    MakeFolders("Tree");
    // Made through the folder behind D:, whose Unix path is a real one.
    support::MakeFolderLink(d.Folder() + "\\Tree\\Out", outside.Path());
    support::MakeFolderLink(d.Folder() + "\\Tree\\Loop", d.Folder());
    ASSERT_NE(GetFileAttributesA(OnD("Tree\\Loop").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    Shortcut("Tree\\dead.lnk", targets / "gone.exe");

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(tables.ProblemRows(), DeadShortcutRow(OnD("Tree\\dead.lnk"), targets / "gone.exe"));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ShortcutScan, ANameThatTheCodePageWouldTurnIntoAPathIsPassedOver)
{
    // The ANSI listing gives these names as "a\..\Out\dead.lnk" and
    // "b/../Out/dead.lnk": joined to their folder they lead through the
    // folder link to a shortcut the walk never enters. Listed by their short
    // names, they name the files themselves, which are no shortcuts.
    support::TempFolder outside;
    support::SaveShortcut(outside / "dead.lnk", targets / "gone.exe");
    MakeFolders("Tree");
    support::MakeFolderLink(d.Folder() + "\\Tree\\Out", outside.Path());
    for (const wchar_t* name : {L"a\xFF3C..\xFF3COut\xFF3C" L"dead.lnk", L"b\xFF0F..\xFF0FOut\xFF0F" L"dead.lnk"})
        support::MakeWideNamedFile(d.Folder() + "\\Tree", name, "not a shortcut");
    Shortcut("Tree\\dead.lnk", targets / "gone.exe");

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(tables.ProblemRows(), DeadShortcutRow(OnD("Tree\\dead.lnk"), targets / "gone.exe"));
}

// The shell saves targets wide. One that the code page cannot hold exactly
// would be read as its best fit ("\Łib\app.exe" as "\Lib\app.exe"), a
// file that is not there: it is passed over, working or not, and never
// listed for the repair to delete.
TEST_F(ShortcutScan, ATargetTheCodePageCannotHoldIsPassedOver)
{
    ASSERT_TRUE(CreateDirectoryW(Wide(L"\x0141ib").c_str(), nullptr));
    for (const wchar_t* file : {L"\x0141ib\\app.exe", L"\x0141og.exe"}) {
        HANDLE made = CreateFileW(Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
    }
    Shortcut("lib.lnk", std::wstring(L"\x0141ib\\app.exe"));
    Shortcut("log.lnk", std::wstring(L"\x0141og.exe"));
    Shortcut("gone.lnk", std::wstring(L"\x0141ib\\gone.exe"));
    Shortcut("dead.lnk", targets / "gone.exe");

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(tables.ProblemRows(), DeadShortcutRow(OnD("dead.lnk"), targets / "gone.exe"));
    EXPECT_TRUE(LogLines().empty());
}

// A dead shortcut on the desktop of a user whose profile the code page
// cannot hold ("Łukasz"), and one named so itself: the walk reaches both by
// their short names, which name the very shortcuts.
TEST_F(ShortcutScan, AProfileTheCodePageCannotHoldIsWalkedByItsShortForm)
{
    MakeFolders("Users");
    const std::wstring profile = foundation::WideText(d.Root()) + L"Users\\\x0141ukasz";
    ASSERT_TRUE(CreateDirectoryW(profile.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((profile + L"\\Desktop").c_str(), nullptr));
    const std::string desktop = foundation::HeldPath(profile + L"\\Desktop");
    ASSERT_NE(desktop.find('~'), std::string::npos) << desktop;
    support::SaveShortcut(desktop + "\\dead.lnk", targets / "gone.exe");
    support::SaveShortcut(desktop + "\\made.lnk", targets / "gone2.exe");
    ASSERT_TRUE(MoveFileW((profile + L"\\Desktop\\made.lnk").c_str(), (profile + L"\\Desktop\\\x0141ukasz.lnk").c_str()));
    const std::string named = foundation::HeldPath(profile + L"\\Desktop\\\x0141ukasz.lnk");
    ASSERT_NE(named.find('~'), std::string::npos) << named;

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(SortedRows(), SortedDeadShortcutRows({{desktop + "\\dead.lnk", targets / "gone.exe"},
                                                    {named, targets / "gone2.exe"}}));
    EXPECT_TRUE(LogLines().empty());
}

// A folder the code page turns into "?" makes the target's path invalid
// for the existence test. The shortcut is passed over before that test, so
// the rest of the drive's root and every folder below it are still walked.
TEST_F(ShortcutScan, ATargetFolderTheCodePageTurnsIntoQuestionMarksStopsNothing)
{
    ASSERT_TRUE(CreateDirectoryW(Wide(L"\x041F\x0440").c_str(), nullptr));
    Shortcut("cyrillic.lnk", std::wstring(L"\x041F\x0440\\app.exe"));
    Shortcut("dead.lnk", targets / "gone.exe");
    Shortcut("Sub\\dead.lnk", targets / "gone2.exe");

    GetAllHardDrives(scanWindow, section);

    EXPECT_EQ(SortedRows(), SortedDeadShortcutRows({{OnD("dead.lnk"), targets / "gone.exe"},
                                                    {OnD("Sub\\dead.lnk"), targets / "gone2.exe"}}));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ShortcutScan, OnlyTheTickedRowOfAFixedReadyDriveNamedBySectionIsScanned)
{
    Shortcut("dead.lnk", targets / "gone.exe");
    struct Case {
        std::string rowText;
        bool ticked;
        std::string section;
        int rows;
        std::vector<std::string> logged;
    } cases[] = {
        {"Windows Shortcuts(Drive D:)", true, "Windows Shortcuts(Drive D:)", 1, {}},
        {"Windows Shortcuts(Drive D:)", false, "Windows Shortcuts(Drive D:)", 0, {}},
        {"Windows Shortcuts(Drive D:)", true, "Windows Shortcuts(Drive C:)", 0, {}},
        {"Windows Shortcuts(Drive D:)", true, "windows shortcuts(Drive D:)", 0, {}},
        {"Windows Shortcuts(Drive Q:)", true, "Windows Shortcuts(Drive Q:)", 0, {}},
        {"Windows Shortcuts( Drive D: )", true, "Windows Shortcuts(Drive D:)", 1, {}},
        {"Windows Shortcuts(Drive D:", true, "Windows Shortcuts(Drive D:)", 0, {}},
        // The name stands between the first "(" and the first ")": a ")"
        // before the "(" is an invalid call, which ends the look-up.
        {"Windows Shortcuts)(Drive D:)", true, "Windows Shortcuts(Drive D:)", 0, {"GetAllHardDrives"}},
    };
    for (const auto& c : cases) {
        tables.problems.Clear();
        DeleteFileA((programFolder / "ErrorLogFile.txt").c_str());
        tables.sections.SetText(0, c.rowText);
        tables.sections.SetChecked(0, c.ticked);
        GetAllHardDrives(scanWindow, c.section);
        EXPECT_EQ(tables.problems.Count(), c.rows) << c.rowText << " | " << c.section;
        EXPECT_EQ(LoggedTexts(), c.logged) << c.rowText << " | " << c.section;
    }
}

TEST_F(ShortcutScan, FilesOfEveryExaminedAttributeAreTestedAndOverlongPathsPassedOver)
{
    struct Case {
        std::string shortcut;  // below D:\, made dead
        DWORD attributes;      // given to the shortcut after it is made
    } cases[] = {
        {"plain.lnk", 0},
        {"readonly.lnk", FILE_ATTRIBUTE_READONLY},
        {"hidden.lnk", FILE_ATTRIBUTE_HIDDEN},
        {"system.lnk", FILE_ATTRIBUTE_SYSTEM},
        {"temporary.lnk", FILE_ATTRIBUTE_TEMPORARY},
        {"Hidden Folder\\inside.lnk", 0},
        {".dotted.lnk", 0},  // hidden, as Wine shows dot files
    };
    Rows expected;
    for (const Case& c : cases) {
        Shortcut(c.shortcut, targets / "gone.exe");
        if (c.attributes)
            SetFileAttributesA(OnD(c.shortcut).c_str(), c.attributes);
        auto row = DeadShortcutRow(OnD(c.shortcut), targets / "gone.exe");
        expected.insert(expected.end(), row.begin(), row.end());
    }
    SetFileAttributesA(OnD("Hidden Folder").c_str(), FILE_ATTRIBUTE_HIDDEN);
    // A shortcut whose path is too long for the ANSI file functions (moved
    // there by its wide path): not listed, nothing logged.
    std::string longFolder = "Long\\" + std::string(200, 'x');
    MakeFolders(longFolder);
    Shortcut("toolong.lnk", targets / "gone.exe");
    std::string longPath = OnD(longFolder + "\\" + std::string(60, 'y') + ".lnk");
    ASSERT_GE(longPath.size(), static_cast<std::size_t>(MAX_PATH));
    auto wide = [](const std::string& path) {
        return std::wstring(L"\\\\?\\") + std::wstring(path.begin(), path.end());
    };
    ASSERT_TRUE(MoveFileW(wide(OnD("toolong.lnk")).c_str(), wide(longPath).c_str()));

    GetAllHardDrives(scanWindow, section);

    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedRows(), expected);
    EXPECT_TRUE(LogLines().empty());
    for (const Case& c : cases)
        SetFileAttributesA(OnD(c.shortcut).c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(OnD("Hidden Folder").c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wide(longPath).c_str());
}

TEST_F(ShortcutScan, StopAtEachPumpEndsTheWalkAtItsNextTest)
{
    // The walk pumps before each entry (E: the stop test follows), after
    // fetching the next (F) and after each subfolder (S). Under D:\T:
    // ".", "..", "a.lnk", "b"; under b: ".", "..", "c.lnk"; both shortcuts
    // dead. The pumps: E F E F E(a.lnk) F E(b) F | E F E F E(c.lnk) F | S.
    MakeFolders("T\\b");
    Shortcut("T\\a.lnk", targets / "gone.exe");
    Shortcut("T\\b\\c.lnk", targets / "gone.exe");
    // Before the walk, the look-up of the CD-ROM drive pumps once per drive.
    int drives = 0;
    for (DWORD present = GetLogicalDrives(); present; present &= present - 1)
        ++drives;
    struct Case {
        int stopAt;  // the pump of the walk that sets the flag
        int rows;
        int pumps;  // pumps of the walk until it ends
    } cases[] = {
        {1, 0, 1},   {2, 0, 3},   {3, 0, 3},   {4, 0, 5},   {5, 0, 5},   {6, 1, 7},   {7, 1, 7},   {8, 1, 9},
        {9, 1, 9},   {10, 1, 11}, {11, 1, 11}, {12, 1, 13}, {13, 1, 13}, {14, 2, 14}, {15, 2, 15}, {16, 2, 15},
    };
    for (const Case& c : cases) {
        tables.problems.Clear();
        tables.stopped = false;
        DWORD handlesBefore = 0;
        DWORD handlesAfter = 0;
        GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
        int yieldsBefore = driver.Yields();
        StopAtYield(drives + c.stopAt);
        FindFilesAPI(scanWindow, OnD("T\\"), section);
        GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
        EXPECT_EQ(tables.problems.Count(), c.rows) << "stop at pump " << c.stopAt;
        EXPECT_EQ(driver.Yields() - yieldsBefore - drives, c.pumps) << "stop at pump " << c.stopAt;
        EXPECT_EQ(handlesAfter, handlesBefore) << "stop at pump " << c.stopAt;
    }
    tables.stopped = false;
}

TEST_F(ShortcutScan, StopEndsTheWalkAtItsNextEntry)
{
    for (const char* folder : {"A", "B", "C"})
        Shortcut(std::string(folder) + "\\dead.lnk", targets / "gone.exe");
    GetAllHardDrives(scanWindow, section);
    ASSERT_EQ(tables.problems.Count(), 3);

    // Stop once the first shortcut is listed: no further folder is entered.
    tables.problems.Clear();
    StopWhen([this] { return tables.problems.Count() == 1; });
    GetAllHardDrives(scanWindow, section);
    EXPECT_EQ(tables.problems.Count(), 1);
    int yields = driver.Yields();
    GetAllHardDrives(scanWindow, section);
    EXPECT_EQ(driver.Yields(), yields) << "a set flag stops the next scan at once";
}

}  // namespace
