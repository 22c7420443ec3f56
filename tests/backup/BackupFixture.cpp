/*
 * Writes registry trees and folders out as text that can be compared, and runs a repair and its
 * restore over the fixture's own tables. A test makes values with SetRaw or SetListed, adds their
 * rows with AddRow, takes State, calls Repair and Restore, and takes State again. The dumps sort
 * what they enumerate, so the order in which the system lists things never shows as a difference.
 * Repair works from the problems table and Restore loads into restoredRows, so the rows of the two
 * steps stay apart.
 */
#include "BackupFixture.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "foundation/Registry.h"
#include "registryscan/BackupName.h"
#include "registryscan/Sections.h"
#include "support/ErrorLog.h"
#include "support/Files.h"
#include "support/Snapshots.h"

namespace backuptest {
namespace {

std::wstring Wide(const std::string& text)
{
    // Each char is widened by itself, without a code page, so only ASCII text keeps its meaning.
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    // Used for the key paths in a dump, where anything beyond ASCII becomes '?'. Value names do
    // not pass through here: DumpKey writes them in hex, without loss.
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

void DumpKey(HKEY root, const std::wstring& path, std::string& out)
{
    HKEY key = nullptr;
    // A key that cannot be opened gives a line of its own instead of failing the test, so a key
    // that a repair removed shows up as a difference between two dumps.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        out += "[" + Narrow(path) + "] missing\n";
        return;
    }
    out += "[" + Narrow(path) + "]\n";
    // Keyed by name, so that the values come out sorted.
    std::map<std::wstring, std::pair<DWORD, std::string>> values;
    for (DWORD i = 0;; ++i) {
        // A value name has at most 16383 characters, so with its NUL it fits. The first call in
        // this loop asks only for the data's size, the second fetches the data.
        wchar_t name[16384];
        DWORD nameSize = 16384, type = 0, size = 0;
        if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        // The first call replaced this capacity with the name's length, which leaves no room for
        // the NUL; it has to be set back before the second call.
        nameSize = 16384;
        RegEnumValueW(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        data.resize(size);
        values[std::wstring(name, nameSize)] = {type, data};
    }
    for (const auto& [name, value] : values)
        out += "  \"" + support::Hex(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)) + "\" " +
               std::to_string(value.first) + " " + support::Hex(value.second) + "\n";
    std::vector<std::wstring> subkeys;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameSize = 256;
        if (RegEnumKeyExW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.emplace_back(name, nameSize);
    }
    // Closed before the recursion, so that one key is open at a time however deep the tree goes.
    RegCloseKey(key);
    std::sort(subkeys.begin(), subkeys.end());
    for (const std::wstring& subkey : subkeys)
        DumpKey(root, path + L"\\" + subkey, out);
}

void DumpFolder(const std::string& folder, const std::string& relative, std::string& out)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A folder that cannot be searched adds no lines of its own.
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<WIN32_FIND_DATAA> entries;
    do {
        std::string name = found.cFileName;
        // Without this test the recursion would enter the same folder again and again.
        if (name != "." && name != "..")
            entries.push_back(found);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return std::string(a.cFileName) < b.cFileName; });
    for (const auto& entry : entries) {
        std::string path = relative + entry.cFileName;
        // Other attributes, such as the archive bit that writing a file sets, are left out of the
        // comparison.
        DWORD kept = entry.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
        char line[128];
        std::snprintf(line, sizeof line, " attributes %lx written %08lx%08lx", kept,
                      entry.ftLastWriteTime.dwHighDateTime, entry.ftLastWriteTime.dwLowDateTime);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out += path + "\\" + line + "\n";
            DumpFolder(folder + "\\" + entry.cFileName, path + "\\", out);
        } else {
            out += path + line + " " + support::Hex(support::ReadFile(folder + "\\" + entry.cFileName)) + "\n";
        }
    }
}

}  // namespace

void SetRaw(HKEY root, const std::string& path, const std::string& name, DWORD type, const std::string& bytes)
{
    HKEY key = nullptr;
    // A failed ASSERT_EQ leaves only this function; the calling test runs on.
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(foundation::WriteRawValue(key, Wide(name), type, bytes), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::string DumpKeys(HKEY root, const std::string& path)
{
    std::string out;
    DumpKey(root, Wide(path), out);
    return out;
}

std::string DumpFiles(const std::string& folder)
{
    std::string out;
    DumpFolder(folder, "", out);
    return out;
}

BackupTest::BackupTest()
{
    for (ui::ListView* table : {&problems, &restoredRows}) {
        for (const char* column : registryscan::kProblemColumns)
            table->AddColumn(column);
        table->SetCheckboxes(true);
    }
    progress.SetVisible(false);
    status.SetVisible(false);
    restoreStatus.SetVisible(false);
}

registryscan::ProblemTexts BackupTest::ValueRow(const std::string& subkey, const std::string& name) const
{
    // An empty subkey means the sandbox's own key.
    std::string path = subkey.empty() ? sandbox.Path() : sandbox / subkey;
    return {kCurrentUser, name, "C:\\gone\\" + name + ".exe", "Application Paths", path, "HKEY_CURRENT_USER"};
}

registryscan::ProblemTexts BackupTest::FileRow(const std::string& path) const
{
    return {"Windows Shortcuts(Drive C:)", "", "C:\\gone.exe -> " + path, "Windows Shortcuts(Drive C:)", path, ""};
}

void BackupTest::SetListed(const std::string& subkey, const std::string& name) const
{
    registryscan::ProblemTexts row = ValueRow(subkey, name);
    std::wstring text = Wide(row.KeyValue);
    // "(Default)" is only the row's text for the unnamed value, whose real name is empty. The data
    // includes the closing NUL: for the name "a" the text "C:\gone\a.exe" has 13 characters, which
    // makes 28 bytes.
    SetRaw(sandbox.Root(), row.FullKeyPath, name == "(Default)" ? "" : name, REG_SZ,
           std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)));
}

registryscan::ProblemTexts BackupTest::EmptyKeyRow(const std::string& typeLib) const
{
    std::string path = sandbox / ("TypeLib\\" + typeLib + "\\1.0\\HELPDIR");
    sandbox.MakeKey("TypeLib\\" + typeLib + "\\1.0\\HELPDIR");
    return {kCurrentUser, "(Default)", "(value not set)", registryscan::kRegistryIntegrity, path, "HKEY_CURRENT_USER"};
}

void BackupTest::AddRow(const registryscan::ProblemTexts& texts, bool ticked)
{
    int row = problems.AddRow(
        {texts.MainKey, texts.KeyName, texts.KeyValue, texts.Section, texts.FullKeyPath, texts.MainKeyName});
    problems.SetChecked(row, ticked);
}

registryscan::RepairResult BackupTest::Repair(bool backup, std::function<bool()> stop)
{
    // The time text is fixed and becomes part of the backup's file name, so tests can know that
    // name beforehand.
    return registryscan::RepairProblems({
        .problems = problems,
        .progress = progress,
        .status = status,
        .marker = registryscan::kMarkerRegistry,
        .takeBackup = backup,
        .stopRequested = std::move(stop),
        .timeText = kTime,
    });
}

registryscan::RestoreResult BackupTest::Restore(const std::string& backupFile,
                                                std::function<void(const std::string&)> afterFileMade)
{
    registryscan::LoadedBackup loaded = registryscan::LoadBackup(backupFile, restoredRows);
    return registryscan::RestoreBackup(
        {.backup = loaded, .status = restoreStatus, .afterFileMade = std::move(afterFileMade)});
}

std::string BackupTest::State() const
{
    // The program folder is left out: the backup pair and the error log that a repair writes there
    // would otherwise make the states before and after differ.
    return DumpKeys(sandbox.Root(), sandbox.Path()) + DumpFiles(files.Path());
}

std::vector<std::string> BackupTest::LogLines() const
{
    return support::ErrorLogLines(programFolder.Path());
}

std::vector<std::string> BackupTest::LoggedTexts() const
{
    return support::LoggedTexts(programFolder.Path());
}

}  // namespace backuptest
