// The two restore steps: what step 1 reads into the table (and refuses),
// what step 2 writes back and extracts, and the count its message gives.
#include <gtest/gtest.h>

#include "BackupFixture.h"
#include "foundation/IniFile.h"
#include "registryscan/BackupName.h"
#include "support/Links.h"
#include "support/RegistryLinks.h"
#include "support/Shortcuts.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

using namespace backuptest;
using registryscan::RestoreResult;

namespace {

std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
}

class RestoreTest : public BackupTest {
protected:
    // A registry row and a file row repaired with a backup.
    std::string RepairValueAndFile()
    {
        SetListed("k", "a");
        support::SaveShortcut(files / "a.lnk", files / "gone.exe");
        AddRow(ValueRow("k", "a"));
        AddRow(FileRow(files / "a.lnk"));
        before = State();
        registryscan::RepairResult result = Repair(true);
        EXPECT_EQ(result.notRepaired, 0);
        return result.backupFile;
    }

    // Writes a backup as the profile functions did before the exact keys.
    void WriteOldSection(const std::string& path, int n, const registryscan::ProblemTexts& texts)
    {
        foundation::cINIfile ini;
        ini.Path(path);
        ini.Section("Restore: " + std::to_string(n));
        const std::pair<const char*, std::string> keys[] = {
            {"MainKey", texts.MainKey}, {"KeyName", texts.KeyName},         {"KeyValue", texts.KeyValue},
            {"Section", texts.Section}, {"FullKeyPath", texts.FullKeyPath}, {"MainKeyName", texts.MainKeyName}};
        for (const auto& [key, value] : keys) {
            ini.Key(key);
            ini.Value(value);
        }
    }

    std::string before;
};

TEST_F(RestoreTest, StepOneListsEverySectionAsItsOwnRow)
{
    std::string backup = RepairValueAndFile();
    registryscan::LoadedBackup loaded = registryscan::LoadBackup(backup, restoredRows);
    ASSERT_EQ(restoredRows.Count(), 2);
    EXPECT_EQ(restoredRows.Text(0), kCurrentUser);
    EXPECT_EQ(restoredRows.SubItem(0, 1), "a");
    EXPECT_EQ(restoredRows.SubItem(1, 4), files / "a.lnk");
    EXPECT_FALSE(restoredRows.Checked(0));
    EXPECT_EQ(loaded.rows.size(), 2u);
    EXPECT_TRUE(loaded.refused.empty());
}

// A section of an older backup needs its MainKey, KeyName, FullKeyPath and,
// for a value, KeyValue; one without its Section and MainKeyName is
// restored all the same, its status line naming no root.
TEST_F(RestoreTest, ABackupOfSixKeysIsRestoredByTheOldRule)
{
    std::string backup = programFolder / "Vennacor BrindollBK5.bkp";
    SetRaw(sandbox.Root(), sandbox / "set", "", REG_SZ, Utf16(L"present"));
    sandbox.MakeKey("numbers");
    WriteOldSection(backup, 1, ValueRow("set", "(Default)"));  // KeyValue is no "(value not set)"
    registryscan::ProblemTexts notSet = ValueRow("unset", "(Default)");
    notSet.KeyValue = "(value not set)";
    SetRaw(sandbox.Root(), sandbox / "unset", "", REG_SZ, Utf16(L"blanked"));
    WriteOldSection(backup, 2, notSet);
    registryscan::ProblemTexts number = ValueRow("numbers", "Count");
    number.KeyValue = "7";
    WriteOldSection(backup, 3, number);
    // A section of five keys: before, it filled the row of the section before it.
    foundation::cINIfile ini;
    ini.Path(backup);
    ini.Section("Restore: 4");
    ini.Key("KeyName");
    ini.Value("Count");
    // Without its Section and MainKeyName: read, its labels empty.
    ini.Section("Restore: 5");
    const std::pair<const char*, std::string> unlabelled[] = {
        {"MainKey", number.MainKey}, {"KeyName", "Label"}, {"KeyValue", "none"}, {"FullKeyPath", number.FullKeyPath}};
    for (const auto& [key, value] : unlabelled) {
        ini.Key(key);
        ini.Value(value);
    }

    RestoreResult result = Restore(backup);
    EXPECT_EQ(restoredRows.Count(), 4);
    EXPECT_EQ(restoredRows.SubItem(3, 3), "");
    EXPECT_EQ(restoredRows.SubItem(3, 5), "");
    EXPECT_EQ(restoreStatus.Caption(), "Restoring: -" + number.FullKeyPath + " - Label - none");
    EXPECT_EQ(result.byOldRule, 4);
    EXPECT_EQ(result.items, 5);
    EXPECT_EQ(result.notRestored, 1);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 5 items could not be restored.");
    std::string text;
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "set", "", text));
    EXPECT_EQ(text, "C:\\gone\\(Default).exe");
    EXPECT_FALSE(support::ReadString(sandbox.Root(), sandbox / "unset", "", text));
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "numbers", "Count", text));
    EXPECT_EQ(text, "7");
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "numbers", "Label", text));
    EXPECT_EQ(text, "none");
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"CMDRESTORE_Click"});
}

// A row's key swapped for a registry link after the repair, to a key
// holding values of the rows' names: the restore does not write through it,
// whatever the row's kind (a value's exact record, a blanked default value
// of a key without values, a row of a backup of six keys). Each row is not
// restored and is logged, and the key the links lead to stays as it was.
TEST_F(RestoreTest, ARowsKeySwappedForARegistryLinkIsNotWrittenThrough)
{
    SetListed("k", "a");
    AddRow(ValueRow("k", "a"));
    registryscan::ProblemTexts blanked = EmptyKeyRow("{lib}");
    AddRow(blanked);
    registryscan::RepairResult repaired = Repair(true);
    ASSERT_EQ(repaired.notRepaired, 0);
    std::string old = programFolder / "Vennacor BrindollBK6.bkp";
    WriteOldSection(old, 1, ValueRow("old", "b"));

    SetRaw(sandbox.Root(), sandbox / "outside", "a", REG_SZ, Utf16(L"someone's own"));
    SetRaw(sandbox.Root(), sandbox / "outside", "b", REG_SZ, Utf16(L"someone's own"));
    SetRaw(sandbox.Root(), sandbox / "outside", "", REG_SZ, Utf16(L""));  // a blank as the repair writes it
    const std::string kept = DumpKeys(sandbox.Root(), sandbox / "outside");
    for (const std::string& key : {sandbox / "k", blanked.FullKeyPath, sandbox / "old"})
        support::SwapKeyForLink(sandbox.Root(), key, sandbox.Root(), sandbox / "outside");

    RestoreResult result = Restore(repaired.backupFile);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 2 of 2 items could not be restored.");
    result = Restore(old);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 1 items could not be restored.");
    EXPECT_EQ(result.byOldRule, 0);
    EXPECT_EQ(DumpKeys(sandbox.Root(), sandbox / "outside"), kept);
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>(3, "cmdrestorenow_Click"));
}

TEST_F(RestoreTest, RowsOutsideTheScannedRootsAndPlainFilesAreRefused)
{
    std::string backup = programFolder / "Vennacor BrindollBK6.bkp";
    registryscan::BackupFileWriter writer;
    writer.Create(backup, "t");
    registryscan::ProblemTexts users = ValueRow("k", "a");
    users.MainKey = "-2147483645";
    writer.Append({1, users, registryscan::ExactState{registryscan::ExactState::Kind::Value, "a", REG_SZ, "x"}});
    writer.Append({2, FileRow("C:\\windows\\system32\\evil.dll"),
                   registryscan::ExactState{registryscan::ExactState::Kind::File, "", 0, ""}});
    int n = 2;
    for (const char* path : {"..\\up.lnk", "C:\\x\\..\\..\\up.lnk", "\\\\server\\share\\x.lnk", "C:x.lnk",
                             "\\x.lnk", "C:\\x\\a:b.lnk"})
        writer.Append({++n, FileRow(path), registryscan::ExactState{registryscan::ExactState::Kind::File, "", 0, ""}});
    writer.Close();

    RestoreResult result = Restore(backup);
    EXPECT_EQ(restoredRows.Count(), 0);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 8 of 8 items could not be restored.");
    EXPECT_EQ(LoggedTexts().size(), 8u);
}

TEST_F(RestoreTest, OnlyTheFilesOfThisBackupComeBackAndNoneIsOverwritten)
{
    std::string backup = RepairValueAndFile();
    // Another file slipped into the archive is not put back.
    support::SaveShortcut(files / "stranger.lnk", files / "gone.exe");
    zip::ZipWriter writer;
    writer.SetArchiveFileName(registryscan::ArchivePathFor(backup));
    writer.AddFile(files / "stranger.lnk");
    writer.Archive();
    DeleteFileA((files / "stranger.lnk").c_str());

    RestoreResult result = Restore(backup);
    EXPECT_EQ(result.Message(), "Restore completed successfully.");
    EXPECT_TRUE(result.archiveRead);
    EXPECT_EQ(State(), before);

    // Restored again: the file that is back counts as back; another one in
    // its place is left as it is and counted.
    EXPECT_EQ(Restore(backup).Message(), "Restore completed successfully.");
    support::WriteFile(files / "a.lnk", "someone's new file");
    EXPECT_EQ(Restore(backup).Message(), "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_EQ(support::ReadFile(files / "a.lnk"), "someone's new file");
}

TEST_F(RestoreTest, AHiddenArchiveOfAnUpperCasePairIsFound)
{
    std::string backup = RepairValueAndFile();
    std::string upper = programFolder / "Vennacor BrindollBK100.25.BKP";
    std::string archive = programFolder / "Vennacor BrindollBK100.25.ZIP";
    ASSERT_TRUE(MoveFileA(backup.c_str(), upper.c_str()));
    ASSERT_TRUE(MoveFileA(registryscan::ArchivePathFor(backup).c_str(), archive.c_str()));
    SetFileAttributesA(upper.c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(archive.c_str(), FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(Restore(upper).Message(), "Restore completed successfully.");
    EXPECT_EQ(State(), before);
}

TEST_F(RestoreTest, AFileIsNotWrittenThroughAFolderLink)
{
    std::string backup = RepairValueAndFile();
    support::TempFolder elsewhere;
    std::string moved = files.Path() + " moved";
    ASSERT_TRUE(MoveFileA(files.Path().c_str(), moved.c_str()));
    support::MakeFolderLink(files.Path(), elsewhere.Path());

    RestoreResult result = Restore(backup);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_FALSE(support::Exists(elsewhere / "a.lnk"));
    RemoveDirectoryA(files.Path().c_str());
    MoveFileA(moved.c_str(), files.Path().c_str());
}

TEST_F(RestoreTest, AFileIsNotWrittenThroughAFileLink)
{
    // A link now stands where the archived file was: first to a file, then,
    // that file gone, to nothing. Neither time does the restore write
    // through it.
    std::string backup = RepairValueAndFile();
    support::TempFolder elsewhere;
    support::WriteFile(elsewhere / "target.lnk", "someone's file");
    support::MakeFileLink(files / "a.lnk", elsewhere / "target.lnk");
    for (bool targetThere : {true, false}) {
        if (!targetThere) {
            ASSERT_TRUE(DeleteFileA((elsewhere / "target.lnk").c_str()));
        }
        RestoreResult result = Restore(backup);
        EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 2 items could not be restored.")
            << targetThere;
        if (targetThere) {
            EXPECT_EQ(support::ReadFile(elsewhere / "target.lnk"), "someone's file");
        } else {
            EXPECT_FALSE(support::Exists(elsewhere / "target.lnk"));
        }
    }
}

TEST_F(RestoreTest, AFolderSwappedAsTheFileIsMadeIsNotRestoredAndLeadsNothingElsewhere)
{
    // Once the restore has made the file, its folder is swapped for a link to
    // an outside folder holding a read-only file of the same name.
    std::string backup = RepairValueAndFile();
    support::TempFolder outside;
    support::WriteFile(outside / "a.lnk", "someone's file");
    ASSERT_TRUE(SetFileAttributesA((outside / "a.lnk").c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD outsideAttributes = GetFileAttributesA((outside / "a.lnk").c_str());
    std::string moved = files.Path() + " (moved)";

    RestoreResult result = Restore(backup, [&](const std::string&) {
        support::SwapFolderForLink(files.Path(), outside.Path());
    });
    EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_EQ(support::ReadFile(outside / "a.lnk"), "someone's file");
    EXPECT_EQ(GetFileAttributesA((outside / "a.lnk").c_str()), outsideAttributes);
    EXPECT_TRUE(!support::Exists(moved + "\\a.lnk") || support::ReadFile(moved + "\\a.lnk").empty());
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"cmdrestorenow_Click"});
    SetFileAttributesA((outside / "a.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(files.Path().c_str());
    MoveFileA(moved.c_str(), files.Path().c_str());
}

TEST_F(RestoreTest, AMissingOrDamagedArchiveCountsItsFilesAndTheValuesStillComeBack)
{
    std::string backup = RepairValueAndFile();
    std::string archive = registryscan::ArchivePathFor(backup);
    std::string zip = support::ReadFile(archive);
    support::WriteFile(archive, zip.substr(0, zip.size() - 10));

    RestoreResult result = Restore(backup);
    EXPECT_EQ(result.Message(), "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_FALSE(result.archiveRead);
    std::string text;
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "k", "a", text));

    DeleteFileA(archive.c_str());
    EXPECT_EQ(Restore(backup).Message(), "Restore completed with errors: 1 of 2 items could not be restored.");
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"cmdrestorenow_Click", "cmdrestorenow_Click"}));
}

TEST_F(RestoreTest, ALargeBackupIsReadWhole)
{
    // More sections than the profile functions' buffer held (637), values
    // longer than they read back (254 characters).
    const std::string longName(150, 'v');
    for (int i = 0; i < 700; ++i) {
        SetListed("k", longName + std::to_string(i));
        AddRow(ValueRow("k", longName + std::to_string(i)));
    }
    std::string state = State();
    registryscan::RepairResult repaired = Repair(true);
    EXPECT_EQ(repaired.notRepaired, 0);
    EXPECT_EQ(Restore(repaired.backupFile).Message(), "Restore completed successfully.");
    EXPECT_EQ(restoredRows.Count(), 700);
    EXPECT_EQ(State(), state);
}

// The two steps run without a break: each row is shown, and no pump runs
// while rows are read, written or extracted.
TEST_F(RestoreTest, EachRowIsShownAndNoPumpRuns)
{
    std::string backup = RepairValueAndFile();
    int yields = driver.Yields();
    Restore(backup);
    EXPECT_TRUE(restoreStatus.Visible());
    EXPECT_EQ(restoreStatus.Caption(), "Restoring: " + files / "a.lnk");
    EXPECT_EQ(driver.Yields(), yields);
}

}  // namespace
