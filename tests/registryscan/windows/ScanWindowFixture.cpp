/*
 * Lets tests work the scan window the way a user would, by queueing work on the scripted driver
 * before making the call that blocks. RunRegistryScan and RunHardDiskScan open the window modally,
 * and the click that starts the run, like the steps queued through When and ScanOnly, happens
 * inside that call. Scan settings are globals, so they are reset both before and after a test. The
 * other helpers seed registry keys and backup files, then read back what a repair left.
 */
#include "ScanWindowFixture.h"

#include <algorithm>

#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/Form.h"
#include "support/ErrorLog.h"

namespace scanwindows {
namespace {

void ResetScanState()
{
    registryscan::StopScanning = false;
    registryscan::ScanType.clear();
    registryscan::RestoreFilePath.clear();
    support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
}

}  // namespace

ScanWindowTest::ScanWindowTest()
{
    ResetScanState();
}

ScanWindowTest::~ScanWindowTest()
{
    ResetScanState();
}

registryscan::FrmScan* ScanWindowTest::Loaded()
{
    return ui::LoadedInstance<registryscan::FrmScan>();
}

// ASSERT_TRUE returns from this function only: a control off the screen gets no click and fails
// the test, but the caller carries on with its next statement.
void ScanWindowTest::Click(ui::Control& control)
{
    ASSERT_TRUE(control.ShownOnScreen()) << control.Name();
    control.UserClick();
}

void ScanWindowTest::When(std::function<bool()> when, std::function<void()> act)
{
    // Each check lasts for one yield and then queues itself again, so `act` runs at most once per
    // call. A condition that never holds is simply asked again at each yield. The lambda keeps
    // `this`, so it must not outlive the fixture.
    driver.AtYield(1, [this, when, act] {
        if (when())
            act();
        else
            When(when, act);
    });
}

void ScanWindowTest::ScanOnly(std::vector<std::string> sections)
{
    // A visible Cancel image is the sign that the run has begun. Call this before starting the
    // run, since the starting call returns only once the modal show is over.
    When([] { return Loaded() && Loaded()->imgcancel.Visible(); },
         [sections] {
             ui::ListView& table = Loaded()->lvwRegistryvaluesScan;
             for (int row = 0; row < table.Count(); ++row)
                 table.SetChecked(row, std::find(sections.begin(), sections.end(), table.Text(row)) != sections.end());
         });
}

// The run happens inside the modal show, as the user starts it.
void ScanWindowTest::RunRegistryScan()
{
    // Queued first, because the next call blocks in the modal show and the click has to come from
    // inside it.
    driver.OnModal([](ui::Form&) { Click(Loaded()->imgregistry); });
    registryscan::OpenRegistryScanWindow();
}

void ScanWindowTest::RunHardDiskScan()
{
    driver.OnModal([](ui::Form&) { Click(Loaded()->imgharddisk); });
    registryscan::OpenHardDiskScanWindow();
}

std::string ScanWindowTest::DeadAppPath(const std::string& program)
{
    auto key = std::make_unique<support::RegistrySandbox>(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "\\" + program);
    std::string path = missing / program;
    key->SetString("", "", path);
    // The sandbox object is kept until the fixture is destroyed, so the key outlasts this call and
    // is there for both the scan and the repair.
    seeded.push_back(std::move(key));
    return path;
}

std::vector<std::string> ScanWindowTest::LoggedTexts() const
{
    return support::LoggedTexts(programFolder.Path());
}

void ScanWindowTest::TickOnly(const std::vector<std::string>& keyValues)
{
    ui::ListView& problems = Window().lvwErrors;
    for (int row = 0; row < problems.Count(); ++row) {
        const std::string keyValue = problems.SubItem(row, registryscan::kProblemKeyValue);
        problems.SetChecked(row, std::find(keyValues.begin(), keyValues.end(), keyValue) != keyValues.end());
    }
}

void ScanWindowTest::ClickRepair(int answer)
{
    // The answer must be waiting before the click, as the question is raised while the click is
    // being handled.
    driver.Answer(answer);
    Click(Window().imgrepair);
}

std::vector<std::string> ScanWindowTest::ProgramFiles() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((programFolder / "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != ".." && name != "ErrorLogFile.txt")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The order in which a directory is enumerated depends on the file system, so sorting gives
    // the tests a fixed order to compare.
    std::sort(names.begin(), names.end());
    return names;
}

// Each row must hold at least six texts, as they are indexed without a check. Sections count from
// 1: a single row gives "[Restore: 1]" and six name=value lines, while no rows leave just the
// "[Backup Info]" part.
std::string ScanWindowTest::WriteBackup(const std::string& name, const std::string& time,
                                        const std::vector<std::vector<std::string>>& rows, DWORD attributes) const
{
    std::string text = "[Backup Info]\r\nTime=" + time + "\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += "[Restore: " + std::to_string(i + 1) + "]\r\n";
        for (int k = 0; k < 6; ++k)
            text += std::string(registryscan::kProblemColumns[k]) + "=" + rows[i][k] + "\r\n";
    }
    std::string path = programFolder / name;
    support::WriteFile(path, text);
    // Set after the write, since a file already marked read-only could not be written.
    if (attributes)
        SetFileAttributesA(path.c_str(), attributes);
    return path;
}

// RRF_NOEXPAND keeps environment variables in the data as stored. A value has to fit in 4096
// bytes, because any failed read gives "<absent>".
std::string ReadRaw(HKEY root, const std::string& path, const std::string& name)
{
    std::string data(4096, '\0');
    DWORD size = static_cast<DWORD>(data.size()), type = 0;
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &size) !=
        ERROR_SUCCESS)
        return "<absent>";
    // The size returned for a string counts its terminator, so a REG_SZ "ab" reads as "1:ab"
    // followed by one zero character. Expected texts must include that character.
    data.resize(size);
    return std::to_string(type) + ":" + data;
}

}  // namespace scanwindows
