/*
 * Fills the section table, whose row order the scan loop turns into step numbers: fixed rows
 * first, then one row per fixed drive.
 */
#include "registryscan/Sections.h"

#include "foundation/Drives.h"
#include "foundation/Handlers.h"
#include "registryscan/ScanTarget.h"
#include "ui/Driver.h"
#include "ui/ListView.h"

namespace registryscan {
namespace {

void AddSection(ui::ListView& table, const std::string& name, const char* threatLevel)
{
    int row = table.AddRow({name, "", "", threatLevel});
    table.SetChecked(row, true);
}

}  // namespace

std::string DriveSectionName(char letter)
{
    // GetAllHardDrives compares the text between the parentheses with "Drive C:", so both formats
    // must change together.
    return "Windows Shortcuts(Drive " + std::string(1, letter) + ":)";
}

void LoadRegistryValues(ScanTarget& target)
{
    foundation::LoggingErrors("LoadRegistryValues", [&] {
        // Cleared first, or a reload would double the rows and shift the steps.
        target.Sections().Clear();
        for (const auto& section : kRegistrySections)
            AddSection(target.Sections(), section.name, section.threatLevel);
        if (target.Setup().registryTableListsDrives)
            GetFixedDrives(target);
    });
}

void LoadShortcutSections(ScanTarget& target)
{
    foundation::LoggingErrors("LoadShortcutSections", [&] {
        // Must precede the drives: a hard-disk scan numbers this row step 13 and the first drive
        // row 14.
        AddSection(target.Sections(), kMsDosShortcuts, "Medium");
        GetFixedDrives(target);
    });
}

void GetFixedDrives(ScanTarget& target)
{
    foundation::LoggingErrors("GetFixedDrives", [&] {
        for (const auto& drive : foundation::DrivesToClean()) {
            if (drive.DriveType == foundation::kDriveFixed)
                AddSection(target.Sections(), DriveSectionName(drive.DriveLetter), "High");
            ui::Yield();
        }
    });
}

}  // namespace registryscan
