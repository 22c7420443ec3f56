// The repair with a backup: every value type comes back, names never
// collide, nothing is removed that its pair does not hold, a stop in the
// first pass removes nothing and one in the second lets it finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "BackupFixture.h"
#include "foundation/Settings.h"
#include "registryscan/BackupName.h"
#include "support/Links.h"
#include "support/RegistryLinks.h"
#include "support/ScopedRegistryKey.h"
#include "support/Shortcuts.h"
#include "support/Snapshots.h"
#include "zip/ZipCentralDirectory.h"
#include "zip/ZipEntryNames.h"

using namespace backuptest;
using registryscan::RepairResult;

namespace {

std::string Utf16(const std::wstring& text, bool terminated = true)
{
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + (terminated ? 1 : 0)) * 2);
    return bytes;
}

// Any type (RegGetValueA does not report every one).
bool ValueThere(HKEY root, const std::string& path, const std::string& name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    bool there = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return there;
}

using RepairTest = BackupTest;

// Every form in which the scan can list a value (names of every kind, a
// string however stored) is removed and comes back exactly; a value of a
// type the scan reads as empty text was never listed and stays.
TEST_F(RepairTest, EveryValueTypeAndNameComesBackExactly)
{
    struct Value {
        std::string name;
        DWORD type;
        std::string bytes;
        bool listed;
    };
    const std::wstring path = L"C:\\gone\\app.exe";
    const Value values[] = {
        {"None", REG_NONE, "\x01\x02", false},
        {"Text", REG_SZ, Utf16(path), true},
        {"Unterminated", REG_SZ, Utf16(path, false), true},
        {"OddLength", REG_SZ, Utf16(path) + "x", true},
        {"Multi", REG_MULTI_SZ, Utf16(path) + Utf16(L"b") + std::string(2, '\0'), true},
        {"Cyrillic", REG_SZ, Utf16(L"C:\\\x0434\x0430\x043d\x043d\x044b\x0435.exe"), false},
        {"EmptyText", REG_SZ, "", false},
        {"Expand", REG_EXPAND_SZ, Utf16(L"%SystemRoot%\\gone.dll"), false},
        {"Binary", REG_BINARY, std::string("\0\xff\r\n=[;", 7), false},
        {"Dword", REG_DWORD, std::string("\x78\x56\x34\x12", 4), false},
        {"BigEndian", REG_DWORD_BIG_ENDIAN, std::string("\x12\x34\x56\x78", 4), false},
        {"Link", REG_LINK, Utf16(L"\\Registry\\Machine\\x", false), false},
        {"Resources", REG_RESOURCE_LIST, std::string(20, '\x05'), false},
        {"Qword", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8), false},
        {"Custom", 0x12345, "custom", false},
        {"line\r\nbreak", REG_SZ, Utf16(path), true},
        {"a=b [c] ;d \"e\"", REG_SZ, Utf16(path), true},
        {"  leading", REG_SZ, Utf16(path), true},
        {"", REG_SZ, Utf16(path), true},
    };
    int unlisted = 0;
    for (const Value& value : values) {
        SetRaw(sandbox.Root(), sandbox / "k", value.name, value.type, value.bytes);
        registryscan::ProblemTexts row = ValueRow("k", value.name.empty() ? "(Default)" : value.name);
        row.KeyValue = "C:\\gone\\app.exe";
        AddRow(row);
        unlisted += !value.listed;
    }
    std::string before = State();

    RepairResult result = Repair(true);
    EXPECT_EQ(result.notRepaired, unlisted);
    for (const Value& value : values) {
        if (!value.name.empty()) {
            EXPECT_EQ(ValueThere(sandbox.Root(), sandbox / "k", value.name), !value.listed) << value.name;
        }
    }

    registryscan::RestoreResult restored = Restore(result.backupFile);
    EXPECT_EQ(restored.Message(), "Restore completed successfully.");
    EXPECT_EQ(State(), before);
}

// The repair acts on the value the scan listed, and on no other: one whose
// data changed since the scan, and a sound value under the name an ANSI
// read gave a broken one (a broken "Łog" listed as "Log"), are left and
// logged as not repaired, with a backup and without.
TEST_F(RepairTest, AValueThatIsNotWhatTheScanListedIsLeft)
{
    for (bool backup : {true, false}) {
        problems.Clear();
        SetListed("k", "Changed");
        AddRow(ValueRow("k", "Changed"));
        SetRaw(sandbox.Root(), sandbox / "k", "Changed", REG_SZ, Utf16(L"C:\\gone\\other.exe"));
        sandbox.SetWide(L"k", L"\x0141og", L"C:\\gone\\Log.exe");
        SetRaw(sandbox.Root(), sandbox / "k", "Log", REG_SZ, Utf16(L"C:\\Windows\\notepad.exe"));
        AddRow(ValueRow("k", "Log"));
        SetListed("k", "Listed");
        AddRow(ValueRow("k", "Listed"));
        std::string before = State();

        RepairResult result = Repair(backup);
        EXPECT_EQ(result.ticked, 3) << backup;
        EXPECT_EQ(result.notRepaired, 2) << backup;
        EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "k", "Changed")) << backup;
        EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "k", "Log")) << backup;
        EXPECT_FALSE(ValueThere(sandbox.Root(), sandbox / "k", "Listed")) << backup;
        if (backup) {
            Restore(result.backupFile);
            EXPECT_EQ(State(), before);
        }
    }
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>(4, "imgrepair_Click"));
}

// The value is read once more right before it goes: one changed after it
// was recorded (here at the pump that follows its record's check) is left.
TEST_F(RepairTest, AValueChangedAfterItWasRecordedIsLeft)
{
    SetListed("k", "a");
    AddRow(ValueRow("k", "a"));
    driver.AtYield(2, [&] { SetRaw(sandbox.Root(), sandbox / "k", "a", REG_SZ, Utf16(L"C:\\gone\\b.exe")); });

    RepairResult result = Repair(true);
    EXPECT_EQ(result.notRepaired, 1);
    EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "k", "a"));
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"imgrepair_Click"});
}

// A "(Default)" row is the key's unnamed value: blanked only while its data
// is what the scan listed; a value really named "(Default)" is never
// touched (the scan passes it over).
TEST_F(RepairTest, ADefaultRowBlanksOnlyTheListedUnnamedValue)
{
    SetListed("listed", "(Default)");
    AddRow(ValueRow("listed", "(Default)"));
    SetRaw(sandbox.Root(), sandbox / "sound", "", REG_SZ, Utf16(L"C:\\Windows\\notepad.exe"));
    sandbox.SetWide(L"sound", L"(Default)", L"C:\\gone\\(Default).exe");
    AddRow(ValueRow("sound", "(Default)"));

    RepairResult result = Repair(false);
    EXPECT_EQ(result.notRepaired, 1);
    std::string text;
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "listed", "", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "sound", "", text));
    EXPECT_EQ(text, "C:\\Windows\\notepad.exe");
    EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "sound", "(Default)"));
}

// One default value can be listed twice, by two roots that show the same
// key (HKEY_CLASSES_ROOT and the machine's classes): the first row blanks
// it, and the second finds it blanked, which is repaired too, not a value
// changed since the scan. The restore gives it back once.
TEST_F(RepairTest, ADefaultValueListedTwiceIsRepairedByBothRows)
{
    for (bool backup : {true, false}) {
        problems.Clear();
        SetListed("twice", "(Default)");
        AddRow(ValueRow("twice", "(Default)"));
        AddRow(ValueRow("twice", "(Default)"));
        std::string before = State();

        RepairResult result = Repair(backup);
        EXPECT_EQ(result.ticked, 2) << backup;
        EXPECT_EQ(result.notRepaired, 0) << backup;
        std::string text = "not read";
        EXPECT_TRUE(support::ReadString(sandbox.Root(), sandbox / "twice", "", text)) << backup;
        EXPECT_EQ(text, "") << backup;
        if (backup) {
            Restore(result.backupFile);
            EXPECT_EQ(State(), before);
        }
    }
    EXPECT_TRUE(LoggedTexts().empty());
}

// A machine-wide class's key is shown by two roots, HKEY_CLASSES_ROOT\CLSID
// and HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID, so the scan lists each of
// its values twice. The first row removes the value; the second finds it
// removed by this run, which is repaired too, for a named value and a
// default value alike, with a backup and without. The restore gives back
// every byte.
TEST_F(RepairTest, AValueListedUnderTwoRootsIsRepairedByBothRows)
{
    const std::string clsid = "CLSID\\{B5CA7717-0000-0000-0000-000000000035}\\InprocServer32";
    const std::string machinePath = "SOFTWARE\\Classes\\" + clsid;
    support::ScopedRegistryKey made(HKEY_LOCAL_MACHINE, machinePath);
    const std::pair<std::string, std::string> values[] = {{"(Default)", "C:\\gone\\server.dll"},
                                                          {"Control", "C:\\gone\\control.ocx"}};
    for (bool backup : {true, false}) {
        problems.Clear();
        for (const auto& [name, data] : values)
            SetRaw(HKEY_LOCAL_MACHINE, machinePath, name == "(Default)" ? "" : name, REG_SZ,
                   Utf16(std::wstring(data.begin(), data.end())));
        for (const auto& [root, path, rootName] :
             {std::tuple{"-2147483648", clsid, "HKEY_CLASSES_ROOT"},
              std::tuple{"-2147483646", machinePath, "HKEY_LOCAL_MACHINE"}})
            for (const auto& [name, data] : values)
                AddRow({root, name, data, "ActiveX \\ COM", path, rootName});
        const std::string before = DumpKeys(HKEY_LOCAL_MACHINE, machinePath);

        RepairResult result = Repair(backup);
        EXPECT_EQ(result.ticked, 4) << backup;
        EXPECT_EQ(result.notRepaired, 0) << backup;
        EXPECT_FALSE(ValueThere(HKEY_LOCAL_MACHINE, machinePath, "Control")) << backup;
        std::string text = "not read";
        EXPECT_TRUE(support::ReadString(HKEY_LOCAL_MACHINE, machinePath, "", text)) << backup;
        EXPECT_EQ(text, "") << backup;
        if (backup) {
            EXPECT_EQ(Restore(result.backupFile).Message(), "Restore completed successfully.");
            EXPECT_EQ(DumpKeys(HKEY_LOCAL_MACHINE, machinePath), before);
        }
    }
    EXPECT_TRUE(LoggedTexts().empty());
}

// Only what this run removed counts as removed: a value deleted after it
// was recorded, and a default value blanked, by another hand are left as
// changed since the scan.
TEST_F(RepairTest, AValueGoneByAnotherHandIsNotTakenForRemovedByTheRun)
{
    SetListed("k", "a");
    SetListed("k", "(Default)");
    AddRow(ValueRow("k", "a"));
    AddRow(ValueRow("k", "(Default)"));
    // At the pump after the second record is checked, before pass 2.
    driver.AtYield(4, [&] {
        HKEY key = nullptr;
        RegOpenKeyExA(sandbox.Root(), (sandbox / "k").c_str(), 0, KEY_SET_VALUE, &key);
        RegDeleteValueA(key, "a");
        RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        RegCloseKey(key);
    });

    RepairResult result = Repair(true);
    EXPECT_EQ(result.notRepaired, 2);
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"imgrepair_Click", "imgrepair_Click"}));
}

// What the scan listed is judged again at the moment of acting, with a
// backup after the records and the archive are verified: a value whose
// missing file has come back, and a dead shortcut whose target has come back
// (the shortcut read through the handle it would be deleted by), are left
// as not repaired, logged, and nothing of either is lost. Both come back
// right after the row before them is removed.
TEST_F(RepairTest, WhatIsNoLongerAProblemAtTheActIsLeft)
{
    for (bool backup : {true, false}) {
        problems.Clear();
        const std::string comesBack = files / "comes back.exe";
        const std::string target = files / "gone.exe";
        SetListed("k", "first");
        AddRow(ValueRow("k", "first"));
        registryscan::ProblemTexts value = ValueRow("k", "back");
        value.KeyValue = comesBack;
        SetRaw(sandbox.Root(), sandbox / "k", "back", REG_SZ, Utf16(std::wstring(comesBack.begin(), comesBack.end())));
        AddRow(value);
        support::SaveShortcut(files / "dead.lnk", target);
        AddRow(FileRow(files / "dead.lnk"));
        const std::string shortcut = support::ReadFile(files / "dead.lnk");
        const std::string before = State();
        auto firstGone = [&] { return !ValueThere(sandbox.Root(), sandbox / "k", "first"); };
        std::function<void()> whenFirstGone = [&] {
            if (!firstGone()) {
                driver.AtYield(1, whenFirstGone);
                return;
            }
            support::WriteFile(comesBack, "back");
            support::WriteFile(target, "back");
        };
        driver.AtYield(1, whenFirstGone);

        RepairResult result = Repair(backup);
        EXPECT_EQ(result.ticked, 3) << backup;
        EXPECT_EQ(result.notRepaired, 2) << backup;
        EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "k", "back")) << backup;
        EXPECT_TRUE(support::ReadFile(files / "dead.lnk") == shortcut) << backup;
        DeleteFileA(comesBack.c_str());
        DeleteFileA(target.c_str());
        if (backup) {
            Restore(result.backupFile);
            EXPECT_EQ(State(), before);
        }
        DeleteFileA((files / "dead.lnk").c_str());
    }
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>(4, "imgrepair_Click"));
}

TEST_F(RepairTest, ATakenNameGetsANumberAndTheOtherPairIsLeftAlone)
{
    std::string base = programFolder / "Vennacor BrindollBK100.25";
    support::WriteFile(base + ".bkp", "someone else's");
    support::WriteFile(base + " 2.zip", "someone else's");
    SetListed("k", "a");
    AddRow(ValueRow("k", "a"));

    RepairResult result = Repair(true);
    EXPECT_EQ(result.backupFile, base + " 3.bkp");
    EXPECT_TRUE(registryscan::IsListedBackupName("Vennacor BrindollBK100.25 3.bkp"));
    EXPECT_EQ(support::ReadFile(base + ".bkp"), "someone else's");
    EXPECT_EQ(support::ReadFile(base + " 2.zip"), "someone else's");
    EXPECT_FALSE(support::Exists(base + " 2.bkp"));
}

TEST_F(RepairTest, ABackupFileThatCannotBeMadeRemovesNothing)
{
    SetListed("k", "a");
    support::SaveShortcut(files / "a.lnk", files / "gone.exe");
    AddRow(ValueRow("k", "a"));
    AddRow(FileRow(files / "a.lnk"));
    std::string before = State();

    RepairResult result = registryscan::RepairProblems({
        .problems = problems,
        .progress = progress,
        .status = status,
        .marker = registryscan::kMarkerRegistry,
        .takeBackup = true,
        .folder = programFolder / "no such folder",
    });
    EXPECT_EQ(result.notRepaired, 2);
    EXPECT_EQ(result.backupFile, "");
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(result.backupFailed);
    EXPECT_EQ(result.Message(), "The backup could not be written, so nothing was repaired.");
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"imgrepair_Click", "imgrepair_Click"}));
}

TEST_F(RepairTest, AFileThatIsNotInTheArchiveWholeIsKept)
{
    SetListed("k", "a");
    support::SaveShortcut(files / "locked.lnk", files / "gone.exe");
    AddRow(ValueRow("k", "a"));
    AddRow(FileRow(files / "locked.lnk"));
    std::string before = State();
    // Open and shared with no one: the archive writer cannot read it.
    HANDLE locked = CreateFileA((files / "locked.lnk").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    RepairResult result = Repair(true);
    CloseHandle(locked);

    EXPECT_EQ(result.notRepaired, 1);
    EXPECT_TRUE(support::Exists(files / "locked.lnk"));
    EXPECT_FALSE(ValueThere(sandbox.Root(), sandbox / "k", "a"));
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"imgrepair_Click"});
    // The file stays where it is; the pair gives back the value.
    Restore(result.backupFile);
    EXPECT_EQ(State(), before);
}

TEST_F(RepairTest, AnArchivedFileThatCannotBeDeletedIsLoggedAndStays)
{
    support::SaveShortcut(files / "read-only.lnk", files / "gone.exe");
    SetFileAttributesA((files / "read-only.lnk").c_str(), FILE_ATTRIBUTE_READONLY);
    AddRow(FileRow(files / "read-only.lnk"));

    RepairResult result = Repair(true);
    EXPECT_EQ(result.notRepaired, 1);
    EXPECT_TRUE(support::Exists(files / "read-only.lnk"));
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"xzipper1_Finished"});
    SetFileAttributesA((files / "read-only.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(RepairTest, RowsItCouldNotPutBackAreLeftAsTheyAre)
{
    support::MakeFolder(files / "real");
    support::SaveShortcut(files / "real\\behind link.lnk", files / "gone.exe");
    support::MakeFolderLink(files / "link", files / "real");
    support::SaveShortcut(files / "not a shortcut.txt", files / "gone.exe");
    SetRaw(sandbox.Root(), sandbox / "k", "a", REG_SZ, Utf16(L"x"));
    AddRow(FileRow(files / "link\\behind link.lnk"));
    AddRow(FileRow(files / "not a shortcut.txt"));
    registryscan::ProblemTexts users = ValueRow("k", "a");
    users.MainKey = "-2147483645";  // HKEY_USERS: not a root the scan walks
    AddRow(users);
    registryscan::ProblemTexts control = ValueRow("k", "a");
    control.FullKeyPath += "\x01";
    AddRow(control);
    AddRow(ValueRow("k", "a"), false);  // unticked

    RepairResult result = Repair(true);
    EXPECT_EQ(result.ticked, 4);
    EXPECT_EQ(result.notRepaired, 4);
    EXPECT_TRUE(support::Exists(files / "real\\behind link.lnk"));
    EXPECT_TRUE(support::Exists(files / "not a shortcut.txt"));
    EXPECT_TRUE(ValueThere(sandbox.Root(), sandbox / "k", "a"));
    // Nothing was recorded, so no pair is left.
    EXPECT_TRUE(support::NamesIn(programFolder.Path()) == std::vector<std::string>{"ErrorLogFile.txt"});
    EXPECT_EQ(LoggedTexts().size(), 4u);
    RemoveDirectoryA((files / "link").c_str());
}

TEST_F(RepairTest, ALinkToAFileIsNeitherArchivedNorDeleted)
{
    // Under Wine a link to a file reads as a plain file, and deleting it
    // deletes the file it leads to.
    support::TempFolder outside;
    support::SaveShortcut(outside / "elsewhere.lnk", files / "gone.exe");
    const std::string target = support::ReadFile(outside / "elsewhere.lnk");
    support::MakeFileLink(files / "linked.lnk", outside / "elsewhere.lnk");
    for (bool backup : {true, false}) {
        support::SaveShortcut(files / "dead.lnk", files / "gone.exe");
        problems.Clear();
        AddRow(FileRow(files / "linked.lnk"));
        AddRow(FileRow(files / "dead.lnk"));

        RepairResult result = Repair(backup);
        EXPECT_EQ(result.ticked, 2) << backup;
        EXPECT_EQ(result.notRepaired, 1) << backup;
        EXPECT_FALSE(support::Exists(files / "dead.lnk")) << backup;
        EXPECT_TRUE(support::Exists(files / "linked.lnk")) << backup;
        EXPECT_EQ(support::ReadFile(outside / "elsewhere.lnk"), target) << backup;
    }
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"imgrepair_Click", "imgrepair_Click"}));
}

// The data of the archive's entry for `path`; "<none>" when it has none.
std::string ArchivedData(const std::string& archive, const std::string& path)
{
    auto file = zip::DiskFile::OpenForReading(archive);
    for (const zip::ZipEntry& entry : zip::ReadCentralDirectory(file).Entries) {
        if (entry.Name != zip::EntryNameForPath(path))
            continue;
        std::string data;
        zip::ReadEntryData(file, entry, [&](const char* bytes, std::size_t size) { data.append(bytes, size); });
        return data;
    }
    return "<none>";
}

// A folder on a dead shortcut's path swapped for a link to an outside
// folder (holding a file of the same name, or none): without a backup
// before the repair, with one once the row is recorded (the file then held
// open since). The outside file stays, and the row is not repaired; the
// archive holds the file the row was checked on, never the outside one.
TEST_F(RepairTest, AFolderSwappedForALinkSinceTheScanIsNotFollowed)
{
    struct Case {
        bool backup;
        bool nameOutside;
    } cases[] = {{false, true}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        const bool backup = c.backup, nameOutside = c.nameOutside;
        support::TempFolder listed, outside;
        support::MakeFolder(listed / "sub");
        support::MakeFolder(outside / "sub");
        support::SaveShortcut(listed / "sub\\dead.lnk", files / "gone.exe");
        if (nameOutside)
            support::SaveShortcut(outside / "sub\\dead.lnk", files / "elsewhere.exe");
        const std::string kept = nameOutside ? support::ReadFile(outside / "sub\\dead.lnk") : "";
        problems.Clear();
        AddRow(FileRow(listed / "sub\\dead.lnk"));
        bool swapped = false;
        auto swap = [&] {
            if (!swapped)
                support::SwapFolderForLink(listed / "sub", outside / "sub");
            swapped = true;
            return false;
        };
        if (!backup)
            swap();

        const std::string listedData = support::ReadFile(listed / "sub\\dead.lnk");
        RepairResult result = Repair(backup, swap);
        EXPECT_EQ(result.notRepaired, 1) << backup;
        if (backup) {
            EXPECT_TRUE(ArchivedData(result.backupArchive, listed / "sub\\dead.lnk") == listedData);
        }
        if (nameOutside) {
            EXPECT_TRUE(support::ReadFile(outside / "sub\\dead.lnk") == kept) << backup;
        }
        EXPECT_EQ(support::NamesIn(outside / "sub"), nameOutside ? std::vector<std::string>{"dead.lnk"}
                                                                 : std::vector<std::string>{});
        EXPECT_TRUE(support::Exists(listed / "sub (moved)\\dead.lnk")) << backup;
    }
    EXPECT_EQ(LoggedTexts(), (std::vector<std::string>{"imgrepair_Click", "imgrepair_Click", "imgrepair_Click"}));
}

// A key on a registry row's path swapped for a registry link to another
// key holding a value of that name and data: before a repair without a
// backup and one with, and once the row is recorded. Whether the link
// stands for the row's key or a key above it, it is not followed: the other
// key's value stays, and the row is not repaired.
TEST_F(RepairTest, AKeySwappedForARegistryLinkSinceTheScanIsNotFollowed)
{
    struct Case {
        const char* swapped;  // below "listed" and "outside"
        bool backup;
        bool onceRecorded;
    } cases[] = {
        {"\\k", false, false}, {"\\k", true, false}, {"\\k", true, true},
        {"", false, false},    {"", true, false},    {"", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string listed = "listed" + std::to_string(n), outside = "outside" + std::to_string(n);
        ++n;
        SetListed(listed + "\\k", "v");
        SetListed(outside + "\\k", "v");
        const std::string kept = DumpKeys(sandbox.Root(), sandbox / outside);
        problems.Clear();
        AddRow(ValueRow(listed + "\\k", "v"));
        bool swapped = false;
        auto swap = [&] {
            if (!swapped)
                support::SwapKeyForLink(sandbox.Root(), sandbox / (listed + c.swapped), sandbox.Root(),
                                        sandbox / (outside + c.swapped));
            swapped = true;
            return false;
        };
        if (!c.onceRecorded)
            swap();

        RepairResult result = Repair(c.backup, swap);
        EXPECT_TRUE(swapped) << n;
        EXPECT_EQ(result.notRepaired, 1) << n;
        EXPECT_EQ(DumpKeys(sandbox.Root(), sandbox / outside), kept) << n;
    }
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>(std::size(cases), "imgrepair_Click"));
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("registry link") != std::string::npos; }),
              static_cast<std::ptrdiff_t>(std::size(cases)));
}

// A string stored without its terminating NUL (as the native call lets an
// installer store it) is recorded and put back byte for byte: its 34 bytes
// come back as 34, with no NUL added.
TEST_F(RepairTest, AStringWithoutItsNulComesBackByteForByte)
{
    const std::string bytes = Utf16(L"C:\\gone\\abcde.exe", false);
    ASSERT_EQ(bytes.size(), 34u);
    SetRaw(sandbox.Root(), sandbox / "k", "v", REG_SZ, bytes);
    registryscan::ProblemTexts row = ValueRow("k", "v");
    row.KeyValue = "C:\\gone\\abcde.exe";
    AddRow(row);
    const std::string before = State();
    ASSERT_NE(before.find(" 1 " + support::Hex(bytes) + "\n"), std::string::npos) << before;

    RepairResult result = Repair(true);
    EXPECT_EQ(result.notRepaired, 0);
    EXPECT_FALSE(ValueThere(sandbox.Root(), sandbox / "k", "v"));
    EXPECT_EQ(Restore(result.backupFile).Message(), "Restore completed successfully.");
    EXPECT_EQ(State(), before);
}

TEST_F(RepairTest, TheBarCountsTheTickedRowsOfMaxRowsAndOne)
{
    for (int i = 0; i < 5; ++i) {
        SetListed("k", "v" + std::to_string(i));
        AddRow(ValueRow("k", "v" + std::to_string(i)));
    }
    RepairResult result = Repair(true);
    EXPECT_EQ(progress.Value(), 5);
    EXPECT_EQ(progress.Max(), 6);
    EXPECT_EQ(registryscan::ReadBackupFile(result.backupFile).records.size(), 5u);
}

TEST_F(RepairTest, TheBackupIsTakenWhenTheSettingReadsTrueExactly)
{
    std::string saved = foundation::GetSetting("Options", "chkTakeBackup", "<none>");
    for (auto [text, taken] : {std::pair{"True", true}, {"true", false}, {"False", false}}) {
        foundation::SaveSetting("Options", "chkTakeBackup", text);
        EXPECT_EQ(registryscan::TakeBackupSetting(), taken) << text;
    }
    if (saved == "<none>") {
        HKEY key = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, (foundation::ProductKeyPath() + "\\Options").c_str(), 0, KEY_SET_VALUE, &key);
        RegDeleteValueA(key, "chkTakeBackup");
        RegCloseKey(key);
        EXPECT_TRUE(registryscan::TakeBackupSetting());
    } else {
        foundation::SaveSetting("Options", "chkTakeBackup", saved);
    }
}

TEST_F(RepairTest, TheMessageShowsInAnExclamationBox)
{
    RepairResult result;
    result.notRepaired = 2;
    registryscan::ShowRepairResult(result);
    registryscan::ShowRepairResult(RepairResult{});
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "2 of the selected problems could not be repaired. The error log lists them.");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
}

// Exit during a repair: three ticked rows (a value, a default value, a
// file) and an unticked one take 4 pumps in pass 1, one to archive the
// file, one to verify it, 3 to read the records back and 4 in pass 2.
class StopTest : public BackupTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopTest, AStopInPassOneRemovesNothingAndOneInPassTwoLetsItFinish)
{
    const int stopAt = GetParam();
    const bool inPassTwo = stopAt > 9;
    SetListed("k", "a");
    SetListed("k", "(Default)");
    support::SaveShortcut(files / "a.lnk", files / "gone.exe");
    AddRow(ValueRow("k", "a"));
    AddRow(ValueRow("k", "(Default)"));
    AddRow(ValueRow("k", "b"), false);
    AddRow(FileRow(files / "a.lnk"));
    std::string before = State();

    int asked = 0;
    RepairResult result = Repair(true, [&] { return ++asked >= stopAt; });
    EXPECT_EQ(driver.Yields(), inPassTwo ? 13 : stopAt);
    EXPECT_EQ(result.stopped, !inPassTwo);
    EXPECT_EQ(result.notRepaired, 0);
    if (!inPassTwo) {
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(support::NamesIn(programFolder.Path()).empty());
        return;
    }
    EXPECT_FALSE(ValueThere(sandbox.Root(), sandbox / "k", "a"));
    EXPECT_FALSE(support::Exists(files / "a.lnk"));
    Restore(result.backupFile);
    EXPECT_EQ(State(), before);
}

INSTANTIATE_TEST_SUITE_P(AtEachPump, StopTest, ::testing::Range(1, 14));

// A stop once the record and the archive are made, with each that can be
// moved swapped for a link to a file elsewhere as the stop comes: the repair gives up its pair,
// but deletes only the plain files it made, never a link at their names nor
// what the link leads to.
TEST_F(BackupTest, AStoppedRepairLeavesALinkPutAtItsPairsNames)
{
    SetListed("k", "a");
    support::SaveShortcut(files / "a.lnk", files / "gone.exe");
    AddRow(ValueRow("k", "a"));
    AddRow(FileRow(files / "a.lnk"));
    support::TempFolder outside;
    std::vector<std::string> swapped;
    RepairResult result = Repair(true, [&] {
        if (!swapped.empty() || support::NamesIn(programFolder.Path()).size() < 2)
            return false;
        // The archive, still open, may not be moved: the record is.
        for (const std::string& name : support::NamesIn(programFolder.Path())) {
            if (!MoveFileA((programFolder / name).c_str(), (programFolder / (name + " (moved)")).c_str()))
                continue;
            support::WriteFile(outside / name, "outside " + name);
            support::MakeFileLink(programFolder / name, outside / name);
            swapped.push_back(name);
        }
        return true;
    });
    ASSERT_FALSE(swapped.empty());
    EXPECT_TRUE(result.stopped);
    for (const std::string& name : swapped) {
        EXPECT_EQ(support::ReadFile(outside / name), "outside " + name);
        EXPECT_EQ(support::ReadFile(programFolder / name), "outside " + name) << "the link stays";
        support::RemoveLink(programFolder / name);
    }
}

}  // namespace
