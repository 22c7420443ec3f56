// The backup window's rules: the pairs it lists, with their time, and the
// pair its Delete removes.
#include <gtest/gtest.h>

#include <algorithm>

#include "BackupFixture.h"
#include "foundation/Error.h"
#include "foundation/ListedFile.h"
#include "registryscan/BackupList.h"
#include "registryscan/BackupName.h"
#include "support/Files.h"
#include "support/Links.h"

using namespace backuptest;
using registryscan::ListedBackup;

namespace {

struct BackupListTest : BackupTest {
    // The program folder's start, as the window takes it when it lists.
    foundation::WalkStart ListedIn() const { return foundation::StartWalk(programFolder.Path() + "\\"); }
};

// Makes a backup without records and, beside it, a .zip that holds just the word "archive", which
// a later test reads back to see that the file was left alone.
void WritePair(const std::string& base, const std::string& time, DWORD attributes = 0)
{
    registryscan::BackupFileWriter writer;
    writer.Create(base + ".bkp", time);
    writer.Close();
    support::WriteFile(base + ".zip", "archive");
    // Set only once both files are written, since a read-only file could not be opened for
    // writing. Zero leaves the attributes as the files were made.
    if (attributes) {
        SetFileAttributesA((base + ".bkp").c_str(), attributes);
        SetFileAttributesA((base + ".zip").c_str(), attributes);
    }
}

TEST_F(BackupListTest, EveryRepairsPairsAreListedHiddenOnesToo)
{
    std::string folder = programFolder.Path();
    // Three of the names made here must stay out of the list: BK9 for its system attribute,
    // BK11.bkp because it is a folder, and Other.bkp for its name. BK10.bkp holds no backup info
    // and is listed all the same, with an empty time.
    WritePair(folder + "\\Vennacor BrindollBK100.25", "17/12/2025 11:07:42");
    WritePair(folder + "\\Vennacor BrindollBK_HRD100.25", "hard disk");
    WritePair(folder + "\\Vennacor BrindollBK_KEL100.25", "one-click");
    WritePair(folder + "\\vennacor brindollbk7", "seven");
    WritePair(folder + "\\Vennacor BrindollBK8", "hidden", FILE_ATTRIBUTE_HIDDEN);
    WritePair(folder + "\\Vennacor BrindollBK9", "system", FILE_ATTRIBUTE_SYSTEM);
    support::WriteFile(folder + "\\Vennacor BrindollBK10.bkp", "no backup info");
    support::MakeFolder(folder + "\\Vennacor BrindollBK11.bkp");
    support::WriteFile(folder + "\\Other.bkp", "");

    std::vector<ListedBackup> listed = registryscan::ListBackups(folder);
    // The order of the search is not part of what is tested, so the rows are sorted by byte value:
    // '.' before '0' puts BK10.bkp before BK100.25.bkp, digits come before '_', and the lower-case
    // name is last.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<std::vector<std::string>> rows;
    for (const ListedBackup& backup : listed)
        rows.push_back({backup.name, backup.time, backup.path});
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"Vennacor BrindollBK10.bkp", "", folder + "\\Vennacor BrindollBK10.bkp"},
                        {"Vennacor BrindollBK100.25.bkp", "17/12/2025 11:07:42",
                         folder + "\\Vennacor BrindollBK100.25.bkp"},
                        {"Vennacor BrindollBK8.bkp", "hidden", folder + "\\Vennacor BrindollBK8.bkp"},
                        {"Vennacor BrindollBK_HRD100.25.bkp", "hard disk",
                         folder + "\\Vennacor BrindollBK_HRD100.25.bkp"},
                        {"Vennacor BrindollBK_KEL100.25.bkp", "one-click",
                         folder + "\\Vennacor BrindollBK_KEL100.25.bkp"},
                        {"vennacor brindollbk7.bkp", "seven", folder + "\\vennacor brindollbk7.bkp"},
                    }));
    // Once per name the search gives: nine names end in ".bkp".
    EXPECT_EQ(driver.Yields(), 9);
}

TEST_F(BackupListTest, DeleteRemovesAHiddenUpperCasePairWhole)
{
    std::string base = programFolder / "Vennacor BrindollBK100.25";
    WritePair(base, "t", FILE_ATTRIBUTE_HIDDEN);
    // Only the .bkp gets the upper-case ending; the .zip keeps its own, so Delete has to find the
    // partner of a name ending in ".BKP".
    ASSERT_TRUE(MoveFileA((base + ".bkp").c_str(), (base + ".BKP").c_str()));
    registryscan::DeleteBackupPair(base + ".BKP", ListedIn());
    EXPECT_TRUE(support::NamesIn(programFolder.Path()).empty());
}

TEST_F(BackupListTest, AFileThatCannotBeDeletedStopsTheDelete)
{
    std::string base = programFolder / "Vennacor BrindollBK100.25";
    // Windows refuses to delete a read-only file, which makes the first deletion fail.
    WritePair(base, "t", FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(registryscan::DeleteBackupPair(base + ".bkp", ListedIn()), foundation::Error);
    EXPECT_TRUE(support::Exists(base + ".zip"));
    // Cleared again so that the files can be removed with their folder when the test ends.
    SetFileAttributesA((base + ".bkp").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA((base + ".zip").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A pair's file swapped for a link to a file elsewhere is never deleted:
// deleting the link by its path would delete the file it leads to.
TEST_F(BackupListTest, ALinkInThePairIsNotDeletedNorWhatItLeadsTo)
{
    support::TempFolder outside;
    support::WriteFile(outside / "keep.zip", "keep");
    std::string base = programFolder / "Vennacor BrindollBK_HRD100.25";
    WritePair(base, "t");
    // Makes room for the link, which has to carry the very name that Delete derives from the .bkp.
    ASSERT_TRUE(DeleteFileA((base + ".zip").c_str()));
    support::MakeFileLink(base + ".zip", outside / "keep.zip");

    EXPECT_THROW(registryscan::DeleteBackupPair(base + ".bkp", ListedIn()), foundation::Error);
    // Read through its own path, so this looks at the file outside and not at the link.
    EXPECT_EQ(support::ReadFile(outside / "keep.zip"), "keep");
    EXPECT_TRUE(support::Exists(base + ".zip"));
}

// Between the listing and Delete the folder listed is swapped for a link to
// a folder holding a pair of the same name: Delete raises, and both pairs
// stay.
TEST_F(BackupListTest, AFolderSwappedSinceTheListingLeadsDeleteNowhere)
{
    support::TempFolder outside;
    const std::string folder = programFolder / "Backups";
    support::MakeFolder(folder);
    const std::string name = "\\Vennacor BrindollBK100.25";
    WritePair(folder + name, "listed");
    WritePair(outside.Path() + name, "outside");
    // Has to be taken before the swap: it stands for the folder as it was when its backups were
    // listed.
    const foundation::WalkStart listedIn = foundation::StartWalk(folder + "\\");
    // Shows that the pair was there to be listed, so the error below comes from the swap and not
    // from a missing backup.
    ASSERT_EQ(registryscan::ListBackups(folder).size(), 1u);
    support::SwapFolderForLink(folder, outside.Path());

    EXPECT_THROW(registryscan::DeleteBackupPair(folder + name + ".bkp", listedIn), foundation::Error);
    // The swap keeps the real folder under its old name with " (moved)" added, so the listed pair
    // is looked for there and the other pair in the link's target.
    for (const std::string& pair : {outside.Path() + name, folder + " (moved)" + name}) {
        EXPECT_TRUE(support::Exists(pair + ".bkp")) << pair;
        EXPECT_EQ(support::ReadFile(pair + ".zip"), "archive") << pair;
    }
}

TEST_F(BackupListTest, APairNamedWithACommaIsListedAndRestored)
{
    SetListed("k", "a");
    AddRow(ValueRow("k", "a"));
    // Taken after the value is written and before the repair, as the restore must lead back to
    // exactly this.
    std::string before = State();
    // Called directly, because the fixture's Repair always passes kTime, which has a point. A
    // comma is what some regional settings use as the decimal sign.
    registryscan::RepairResult result = registryscan::RepairProblems({
        .problems = problems,
        .progress = progress,
        .status = status,
        .marker = registryscan::kMarkerRegistry,
        .takeBackup = true,
        .timeText = "100,25",
    });
    std::vector<ListedBackup> listed = registryscan::ListBackups(programFolder.Path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Vennacor BrindollBK100,25.bkp");
    // The listed path must equal the one the repair reported, so that what the window shows can be
    // handed straight to the restore.
    EXPECT_EQ(listed[0].path, result.backupFile);
    EXPECT_EQ(Restore(listed[0].path).Message(), "Restore completed successfully.");
    EXPECT_EQ(State(), before);
}

}  // namespace
