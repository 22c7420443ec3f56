// The scan sections: the rows of a section table (`ScanSection`) and the
// loaders that fill it, and the columns of a problem table
// (`RegistryProblem`).
#pragma once

#include <string>

namespace registryscan {

class ScanTarget;

// Section names, as the section table, the dispatcher and the scan loop
// compare them (exactly).
inline constexpr char kRegistryIntegrity[] = "Registry Integrity";
inline constexpr char kActiveXCom[] = "ActiveX \\ COM";
inline constexpr char kActiveXComSubsections[] = "ActiveX \\ COM Subsections";
inline constexpr char kFileExtensions[] = "File Extensions";
inline constexpr char kApplicationPaths[] = "Application Paths";
inline constexpr char kDeviceDrivers[] = "Device Drivers";
inline constexpr char kWindowsFonts[] = "Windows Fonts";
inline constexpr char kHelpFiles[] = "Help Files";
inline constexpr char kMicrosoftShared[] = "Microsoft Shared";
inline constexpr char kWindowsStartup[] = "Windows Startup";
inline constexpr char kUninstallSection[] = "Uninstall Section";
inline constexpr char kVxDSection[] = "VxD Section";
inline constexpr char kMsDosShortcuts[] = "MS-Dos Shortcuts";

struct RegistrySection {
    const char* name;
    const char* threatLevel;
};

// The registry sections in the order LoadRegistryValues adds them; the scan
// loop numbers its steps by this order.
inline constexpr RegistrySection kRegistrySections[] = {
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

// The KeyName of a row for a key's unnamed value (and how a backup shows
// that value's name). A value really named so is passed over by the
// walkers: its row would read as the unnamed value's.
inline constexpr char kDefaultValueName[] = "(Default)";

// Column headers of the two tables, in column order.
inline const char* const kSectionColumns[] = {"Registry Section", "Status", "Problems", "ThreatLevel"};
inline const char* const kProblemColumns[] = {"MainKey", "KeyName", "KeyValue", "Section", "FullKeyPath",
                                              "MainKeyName"};

// Empties the target's section table and adds the 13 registry sections,
// ticked; the one-click window's table then gets its drive rows too.
void LoadRegistryValues(ScanTarget& target);

// Appends "MS-Dos Shortcuts" and the drive rows, without clearing the table.
void LoadShortcutSections(ScanTarget& target);

// Appends one ticked "High" row per fixed drive, in the system's order; the
// host's root drive under Wine is no disk to clean, so it gets none.
void GetFixedDrives(ScanTarget& target);

}  // namespace registryscan
