// What the backup tests share: a problem table with the repair's status
// views, a registry sandbox and a folder of problem files, a program folder
// for the pair and the error log, and dumps of keys and files compared
// before a repair and after its restore.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "registryscan/BackupFile.h"
#include "registryscan/Repair.h"
#include "registryscan/Restore.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"

namespace backuptest {

inline constexpr char kCurrentUser[] = "-2147483647";
inline constexpr char kTime[] = "100.25";

// Sets a value with exactly this type and these bytes (the key made): a
// string without its NUL too, as the native call lets installers store it.
void SetRaw(HKEY root, const std::string& path, const std::string& name, DWORD type, const std::string& bytes);
// Every key from `path` down, each value by name, type and bytes, in order:
// what must be the same before a repair and after its restore.
std::string DumpKeys(HKEY root, const std::string& path);
// Every file below `folder`: its path, attributes, last-write time and bytes.
std::string DumpFiles(const std::string& folder);

// Members are public: the cases of a table reach them from outside.
class BackupTest : public ::testing::Test, public support::ProgramFixture {
public:
    BackupTest();

    // A problem row of the sandbox (value `name` of its subkey `subkey`;
    // "(Default)" for the default value), or of a problem file.
    registryscan::ProblemTexts ValueRow(const std::string& subkey, const std::string& name) const;
    registryscan::ProblemTexts FileRow(const std::string& path) const;
    // Writes the value that the scan lists as ValueRow(subkey, name): a
    // string of its KeyValue ("(Default)": the unnamed value).
    void SetListed(const std::string& subkey, const std::string& name) const;
    // A type library's empty "HELPDIR" key below the sandbox, made, and its
    // row: the "(Default)" row that the scan lists for a key without values.
    registryscan::ProblemTexts EmptyKeyRow(const std::string& typeLib) const;
    // Adds the row to the problem table, ticked as the problem tree does.
    void AddRow(const registryscan::ProblemTexts& texts, bool ticked = true);

    registryscan::RepairResult Repair(bool backup, std::function<bool()> stop = {});
    // Both restore steps, on a fresh problem table; `afterFileMade` runs as
    // each file is made.
    registryscan::RestoreResult Restore(const std::string& backupFile,
                                        std::function<void(const std::string&)> afterFileMade = {});
    // The sandbox's keys and the problem files, as DumpKeys and DumpFiles give them.
    std::string State() const;

    std::vector<std::string> LoggedTexts() const;
    std::vector<std::string> LogLines() const;

    support::TempFolder files;
    support::RegistrySandbox sandbox;
    ui::ListView problems;
    ui::ProgressBar progress;
    ui::Label status;
    ui::ListView restoredRows;  // the scan window's table in restore mode
    ui::Label restoreStatus;
};

}  // namespace backuptest
