#include "ScanWindowFixture.h"

#include <algorithm>

#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "registryscan/windows/ScanWindow.h"
#include "ui/Form.h"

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

void ScanWindowTest::Click(ui::Control& control)
{
    ASSERT_TRUE(control.ShownOnScreen()) << control.Name();
    control.UserClick();
}

void ScanWindowTest::When(std::function<bool()> when, std::function<void()> act)
{
    driver.AtYield(1, [this, when, act] {
        if (when())
            act();
        else
            When(when, act);
    });
}

void ScanWindowTest::ScanOnly(std::vector<std::string> sections)
{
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
    seeded.push_back(std::move(key));
    return path;
}

std::vector<std::string> ScanWindowTest::LoggedTexts() const
{
    std::string log = programFolder / "ErrorLogFile.txt";
    std::vector<std::string> texts;
    if (!support::Exists(log))
        return texts;
    auto lines = support::ReadLines(log);
    for (std::size_t i = 4; i < lines.size(); i += 5)
        texts.push_back(lines[i]);
    return texts;
}

}  // namespace scanwindows
