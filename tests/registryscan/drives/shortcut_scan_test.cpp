// The dead-shortcut scan of a made fixed drive D:.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "registryscan/ScanState.h"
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
        // Targets live on C:, which is not the last fixed drive while D:
        // exists (targets on the last fixed or CD-ROM drive are never judged).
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
    Shortcut("ondrive.lnk", OnD("gone.exe"));
    Shortcut("none.lnk", "");
    support::WriteFile(OnD("fake.lnk"), "no shortcut");
    support::WriteFile(OnD("dead.lnk.txt"), support::ReadFile(OnD("dead.lnk")));
    support::WriteFile(OnD("dead.lnk2"), support::ReadFile(OnD("dead.lnk")));
    // The recycle-bin stores and the browser cache are walked, not reported.
    for (const char* store : {"Recycled", "RECYCLER\\S-1-5-21", "$Recycle.Bin\\S-1-5-21",
                              "Temporary Internet Files\\Content.IE5"})
        Shortcut(std::string(store) + "\\dead.lnk", targets / "gone.exe");

    GetAllHardDrives(scanWindow, section);

    Rows expected = DeadShortcutRow(OnD("dead.lnk"), targets / "gone.exe");
    auto second = DeadShortcutRow(OnD("Sub\\Deeper\\UPPER.LNK"), targets / "gone2.exe");
    expected.insert(expected.end(), second.begin(), second.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedRows(), expected);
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
