// The scan sections: the rows of a section table (`ScanSection`) and the
// loaders that fill it, and the columns of a problem table
// (`RegistryProblem`).
#pragma once

#include <string>

namespace registryscan {

class ScanTarget;

// Section names, as the section table, the dispatcher and the scan loop
// compare them (exactly).
inline const std::string kRegistryIntegrity = "Registry Integrity";
inline const std::string kActiveXCom = "ActiveX \\ COM";
inline const std::string kActiveXComSubsections = "ActiveX \\ COM Subsections";
inline const std::string kFileExtensions = "File Extensions";
inline const std::string kApplicationPaths = "Application Paths";
inline const std::string kDeviceDrivers = "Device Drivers";
inline const std::string kWindowsFonts = "Windows Fonts";
inline const std::string kHelpFiles = "Help Files";
inline const std::string kMicrosoftShared = "Microsoft Shared";
inline const std::string kWindowsStartup = "Windows Startup";
inline const std::string kUninstallSection = "Uninstall Section";
inline const std::string kVxDSection = "VxD Section";
inline const std::string kMsDosShortcuts = "MS-Dos Shortcuts";

struct RegistrySection {
    const std::string& name;
    const char* threatLevel;
};

// The registry sections in the order LoadRegistryValues adds them; the scan
// loop numbers its steps by this order.
inline const RegistrySection kRegistrySections[] = {
    {kRegistryIntegrity, "Medium"},
    {kActiveXCom, "High"},
    {kActiveXComSubsections, "High"},
    {kFileExtensions, "Medium"},
    {kApplicationPaths, "Medium"},
    {kDeviceDrivers, "Medium"},
    {kWindowsFonts, "Medium"},
    {kHelpFiles, "Low"},
    {kMicrosoftShared, "Medium"},
    {kWindowsStartup, "Medium"},
    {kUninstallSection, "Medium"},
    {kVxDSection, "Medium"},
    {kMsDosShortcuts, "Medium"},
};

// "Windows Shortcuts(Drive C:)"
std::string DriveSectionName(char letter);

// Section table columns: the row text is the section name.
inline constexpr int kSectionStatus = 1;
inline constexpr int kSectionProblems = 2;
inline constexpr int kSectionThreatLevel = 3;

// Problem table columns: the row text is MainKey.
inline constexpr int kProblemKeyName = 1;
inline constexpr int kProblemKeyValue = 2;
inline constexpr int kProblemSection = 3;
inline constexpr int kProblemFullKeyPath = 4;
inline constexpr int kProblemMainKeyName = 5;

// Column headers of the two tables, in column order.
inline const char* const kSectionColumns[] = {"Registry Section", "Status", "Problems", "ThreatLevel"};
inline const char* const kProblemColumns[] = {"MainKey", "KeyName", "KeyValue", "Section", "FullKeyPath",
                                              "MainKeyName"};

// Empties the target's section table and adds the 13 registry sections,
// ticked; the one-click window's table then gets its drive rows too.
void LoadRegistryValues(ScanTarget& target);

// Appends "MS-Dos Shortcuts" and the drive rows, without clearing the table.
void LoadShortcutSections(ScanTarget& target);

// Appends one ticked "High" row per fixed drive, in the system's order.
void GetFixedDrives(ScanTarget& target);

}  // namespace registryscan
