// Both scan loops over the real scanned roots (with a few problems seeded in
// them) and over made drives.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "support/Drives.h"
#include "support/RegistrySandbox.h"
#include "support/ScanTables.h"
#include "support/Shortcuts.h"

using namespace registryscan;

namespace {

using Rows = std::vector<std::vector<std::string>>;

const COLORREF kWhite = RGB(255, 255, 255);

// A value written into a real scanned key for one test, and taken out after
// with the keys the test had to make.
class SeededValue {
public:
    SeededValue(HKEY root, std::string key, std::string name, const std::string& data)
        : root_(root), key_(std::move(key)), name_(std::move(name))
    {
        std::string made;
        for (std::size_t at = 0; at != std::string::npos;) {
            at = key_.find('\\', at + 1);
            std::string part = key_.substr(0, at);
            if (!support::KeyExists(root_, part) && made.empty())
                made = part;
        }
        made_ = made;
        HKEY opened = nullptr;
        RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr);
        RegSetValueExA(opened, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1));
        RegCloseKey(opened);
    }
    ~SeededValue()
    {
        if (!made_.empty()) {
            support::DeleteTree(root_, made_);
            return;
        }
        HKEY key = nullptr;
        if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, name_.c_str());
            RegCloseKey(key);
        }
    }
    SeededValue(const SeededValue&) = delete;
    SeededValue& operator=(const SeededValue&) = delete;

private:
    HKEY root_;
    std::string key_;
    std::string name_;
    std::string made_;
};

class ScanLoops : public support::ScanEngineTest {
protected:
    Rows ProgressRows() const { return support::ScanTables::Rows(tables.progress, 3); }
    Rows SectionRows() const { return support::ScanTables::Rows(tables.sections, 3); }
    std::string Count(const std::string& section)
    {
        return std::to_string(GetProblemsinActiveEx(scanWindow, section)) + " Problems Found";
    }
    // Every progress row reads "Finished" and its section's count, white
    // where the count is not 0; every section row "FINISHED" and the count.
    void ExpectEveryRowFinished(int progressRows)
    {
        ASSERT_EQ(tables.progress.Count(), progressRows);
        for (int row = 0; row < tables.progress.Count(); ++row) {
            std::string section = tables.progress.Text(row);
            std::string count = Count(section);
            EXPECT_EQ(ProgressRows()[row], (std::vector<std::string>{section, "Finished", count}));
            EXPECT_EQ(tables.progress.ForeColor(row) == kWhite, count != "0 Problems Found") << section;
        }
        for (int row = 0; row < tables.sections.Count(); ++row)
            if (tables.sections.Checked(row))
                EXPECT_EQ(SectionRows()[row],
                          (std::vector<std::string>{tables.sections.Text(row), "FINISHED",
                                                    Count(tables.sections.Text(row))}));
    }

    support::TempFolder folder;
};

TEST_F(ScanLoops, ARegistryScanRunsTheThirteenStepsInTableOrder)
{
    SeededValue help(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Help", "brgone.hlp", folder.Path());
    SeededValue fontNT(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                       "Brindoll Gone (TrueType)", folder / "brgone.ttf");
    SeededValue font9x(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts",
                       "Brindoll Nine (TrueType)", folder / "brnine.ttf");
    ScanType = kScanTypeRegistry;
    LoadRegistryValues(scanWindow);

    ScanRegistryAndHardDisk(scanWindow);

    ExpectEveryRowFinished(13);
    for (int row = 0; row < 13; ++row)
        EXPECT_EQ(tables.progress.Text(row), kRegistrySections[row].name);
    EXPECT_EQ(tables.progress.SubItem(5, 2), "0 Problems Found");   // Device Drivers
    EXPECT_EQ(tables.progress.SubItem(12, 2), "0 Problems Found");  // MS-Dos Shortcuts
    EXPECT_EQ(tables.totalLabel.Caption(), "System Problems: " + std::to_string(tables.problems.Count()));
    Rows rows = tables.ProblemRows();
    auto has = [&](const std::vector<std::string>& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(has({"-2147483646", "brgone.hlp", folder / "brgone.hlp", kHelpFiles,
                     "SOFTWARE\\Microsoft\\Windows\\Help", "HKEY_LOCAL_MACHINE"}));
    // The fonts list of the NT family, which Wine is.
    EXPECT_TRUE(has({"-2147483646", "Brindoll Gone (TrueType)", folder / "brgone.ttf", kWindowsFonts,
                     "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", "HKEY_LOCAL_MACHINE"}));
    for (const auto& row : rows)
        EXPECT_NE(row[2], folder / "brnine.ttf");
    EXPECT_FALSE(tables.statusLabel.Visible());
}

}  // namespace
