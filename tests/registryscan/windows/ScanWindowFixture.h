// What the scan and backup windows' tests share: the scripted driver, a
// program folder of their own (error log, backups), no product key (so the
// backup setting reads its default), the scan state reset, and a few ways to
// seed problems and to act at a pump.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "registryscan/windows/ScanWindow.h"
#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"

namespace scanwindows {

class ScanWindowTest : public ::testing::Test, public support::ProgramFixture {
protected:
    ScanWindowTest();
    ~ScanWindowTest() override;

    registryscan::FrmScan& Window() { return registryscan::frmscan(); }
    // The loaded scan window, or null.
    static registryscan::FrmScan* Loaded();

    // A user's click: the control must be on the screen.
    static void Click(ui::Control& control);
    // Runs `act` at the first pump at which `when` holds.
    void When(std::function<bool()> when, std::function<void()> act);
    // Once the scan loop has begun, only the section rows named stay ticked.
    void ScanOnly(std::vector<std::string> sections);
    // Opens the scan window from the main window's image and starts the run.
    void RunRegistryScan();
    void RunHardDiskScan();

    // An App Paths key whose program is missing: a "(Default)" problem of
    // "Application Paths", with the missing path as its KeyValue.
    std::string DeadAppPath(const std::string& program);
    // The fixed texts of the error log's records, in order.
    std::vector<std::string> LoggedTexts() const;

    // Leaves ticked only the problem rows whose KeyValue is one of those
    // given (the rest are the prefix's own, which a repair must not touch).
    void TickOnly(const std::vector<std::string>& keyValues);
    // Clicks Repair, answering the question with `answer`.
    void ClickRepair(int answer = IDYES);
    // The names of the files in the program folder, sorted (the log left out).
    std::vector<std::string> ProgramFiles() const;
    // Writes a BackupFile of six keys per section into the program folder:
    // "Backup Info" with `time`, then one section per row of six texts.
    std::string WriteBackup(const std::string& name, const std::string& time,
                            const std::vector<std::vector<std::string>>& rows, DWORD attributes = 0) const;

    support::TempFolder missing;  // never holds the files the problems name
    std::vector<std::unique_ptr<support::RegistrySandbox>> seeded;
};

// App Paths below HKEY_LOCAL_MACHINE, which the "Application Paths" step walks.
inline constexpr char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

// A value's type and bytes, or "<absent>".
std::string ReadRaw(HKEY root, const std::string& path, const std::string& name);

}  // namespace scanwindows
