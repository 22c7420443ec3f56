// The one-click window opened in a prefix with C: (the prefix's own), a fixed
// D: for the test's junk files and dead shortcuts and Z: (a network drive);
// its special folders in the test's fixtures, its program folder holding
// vesk.dll, no product key (the backup setting reads its default), and
// "vb.log" choosing every junk type, no special folder and D: alone, so that
// no run walks or cleans the prefix's own C:. A run scans only the sections
// a test names (never C:'s shortcuts).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CleanerTesting.h"
#include "cleaner/JunkTable.h"
#include "cleaner/windows/OneClickWindow.h"
#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/RegistrySandbox.h"
#include "support/ProgramFixture.h"
#include "support/ScopedRegistryValue.h"
#include "support/Shortcuts.h"
#include "support/ErrorLog.h"

namespace oneclick {

// App Paths below HKEY_LOCAL_MACHINE ("Application Paths") and the help
// files' key ("Help Files", the value's name the file).
inline constexpr char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
inline constexpr char kHelpKey[] = "SOFTWARE\\Microsoft\\Windows\\Help";

// "vb.log" with every junk type, no special folder and, of C: and D:, D:.
inline constexpr char kChoicesOfD[] = "0\r\n11111111111111111111\r\n0000\r\n2\r\n01\r\n";

inline void ResetState()
{
    registryscan::StopScanning = false;
    registryscan::ScanType.clear();
    cleaner::SearchRunning = false;
    cleaner::InitJunkTable();
    support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath());
}

struct OneClickFixture : ::testing::Test, support::ProgramFixture {
    support::TempFolder fixtures;
    const std::string temp = fixtures / "Temp";
    const std::string recent = fixtures / "Recent";
    const std::string cache = fixtures / "Cache";
    const std::string cookies = fixtures / "Cookies";
    support::ScopedDrive d{'D'};
    std::unique_ptr<cleanertest::SpecialFolders> special;
    support::TempFolder missing;  // never holds the files the problems name
    std::vector<std::unique_ptr<support::RegistrySandbox>> seededKeys;

    OneClickFixture()
    {
        cleanertest::CopyVesk(programFolder.Path());
        for (const auto& folder : {temp, recent, cache, cookies})
            support::MakeFolder(folder);
        special = std::make_unique<cleanertest::SpecialFolders>(temp + "\\", recent, cache, cookies);
        ResetState();
        WriteChoices(kChoicesOfD);
    }
    ~OneClickFixture() override
    {
        seededValues.clear();
        ResetState();
    }

    cleaner::FrmKelmar& Window() { return cleaner::frmkelmar(); }
    static cleaner::FrmKelmar* Loaded() { return ui::LoadedInstance<cleaner::FrmKelmar>(); }

    void WriteChoices(const std::string& text) { support::WriteFile(programFolder / "vb.log", text); }
    std::string Choices() const { return support::ReadFile(programFolder / "vb.log"); }

    // A user's click: the control must be on the screen.
    static void Click(ui::Control& control)
    {
        ASSERT_TRUE(control.ShownOnScreen()) << control.Name();
        control.UserClick();
    }

    // Runs `act` at the first pump at which `when` holds.
    void When(std::function<bool()> when, std::function<void()> act)
    {
        driver.AtYield(1, [this, when, act] {
            if (when())
                act();
            else
                When(when, act);
        });
    }

    // Runs `each` at every pump while the object returned lives.
    [[nodiscard]] std::shared_ptr<bool> EachPump(std::function<void()> each)
    {
        auto watching = std::make_shared<bool>(true);
        Repeat(watching, std::move(each));
        return watching;
    }

    // Once the scan loop has begun, only the section rows named stay ticked.
    void ScanOnly(std::vector<std::string> sections)
    {
        When([] { return Loaded() && Loaded()->imgcancel.Visible(); },
             [sections] {
                 ui::ListView& table = Loaded()->lvwRegistryvaluesScan;
                 for (int row = 0; row < table.Count(); ++row)
                     table.SetChecked(row, std::find(sections.begin(), sections.end(), table.Text(row)) !=
                                               sections.end());
             });
    }

    // Opens the window from the main window's image, starts the run there
    // and, once it has returned, runs `then` on the window still shown.
    void Run(std::function<void(cleaner::FrmKelmar&)> then = {})
    {
        driver.OnModal([then](ui::Form&) {
            cleaner::FrmKelmar& window = *Loaded();
            Click(window.IMGKELMARSCAN);
            if (then && Loaded())
                then(window);
        });
        cleaner::OpenOneClickWindow();
    }

    // An App Paths key whose program is missing: a "(Default)" problem of
    // "Application Paths", with the missing path as its KeyValue.
    std::string DeadAppPath(const std::string& name)
    {
        auto key = std::make_unique<support::RegistrySandbox>(HKEY_LOCAL_MACHINE, std::string(kAppPaths) + "\\" + name);
        std::string path = missing / name;
        key->SetString("", "", path);
        seededKeys.push_back(std::move(key));
        return path;
    }
    // A help file that is missing: a value problem of "Help Files" (the
    // value's name the file, its data the folder).
    std::string DeadHelpFile(const std::string& name)
    {
        seededValues.push_back(std::make_unique<support::ScopedRegistryValue>(HKEY_LOCAL_MACHINE, kHelpKey, name));
        seededValues.back()->Set(missing.Path());
        return missing / name;
    }
    // A shortcut on D: to a missing program.
    std::string DeadShortcut(const std::string& relative)
    {
        for (std::size_t at = relative.find('\\'); at != std::string::npos; at = relative.find('\\', at + 1))
            CreateDirectoryA((d.Root() + relative.substr(0, at)).c_str(), nullptr);
        std::string path = d.Root() + relative;
        support::SaveShortcut(path, missing / "gone.exe");
        return path;
    }
    // A junk file on D:.
    std::string Junk(const std::string& relative, const std::string& contents = "junk")
    {
        cleanertest::Put(d.Root(), relative, contents);
        return d.Root() + relative;
    }

    // The problem rows' KeyValue texts, in table order.
    std::vector<std::string> ProblemValues()
    {
        std::vector<std::string> values;
        ui::ListView& problems = Window().lvwErrors;
        for (int row = 0; row < problems.Count(); ++row)
            values.push_back(problems.SubItem(row, registryscan::kProblemKeyValue));
        return values;
    }
    // Leaves ticked only the problem rows of this test (the rest are the
    // prefix's own, which a repair must not touch).
    void TickOnly(const std::vector<std::string>& keyValues)
    {
        ui::ListView& problems = Window().lvwErrors;
        for (int row = 0; row < problems.Count(); ++row) {
            std::string value = problems.SubItem(row, registryscan::kProblemKeyValue);
            bool ours = std::any_of(keyValues.begin(), keyValues.end(),
                                    [&](const std::string& v) { return value.find(v) != std::string::npos; });
            problems.SetChecked(row, ours);
        }
    }

    // The fixed texts of the error log's records, in order.
    std::vector<std::string> LoggedTexts() const { return support::LoggedTexts(programFolder.Path()); }
    // The names of the backup files in the program folder, sorted.
    std::vector<std::string> BackupFiles() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((programFolder / "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name.find(".bkp") != std::string::npos || name.find(".zip") != std::string::npos)
                names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    void Repeat(std::weak_ptr<bool> watching, std::function<void()> each)
    {
        driver.AtYield(1, [this, watching, each] {
            if (watching.expired())
                return;
            each();
            Repeat(watching, each);
        });
    }

    std::vector<std::unique_ptr<support::ScopedRegistryValue>> seededValues;  // of the help files' key
};

}  // namespace oneclick
