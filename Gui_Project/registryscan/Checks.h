// The problem checks: each decides whether a registry value names something
// that no longer exists and, if so, adds a `RegistryProblem` row to the
// target's problem table. Each logs an unexpected error under its own name
// and returns; the walk goes on with the next value.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "registryscan/Sections.h"

namespace registryscan {

class ScanTarget;

// The six arguments every check receives.
struct CheckArgs {
    std::int32_t MainKey = 0;  // the root handle of the walk
    std::string MainKeyName;   // "HKEY_CLASSES_ROOT"...
    std::string KeyName;       // the value's name; empty for the unnamed value
    std::string KeyValue;      // the value's text: the check's own copy, which it may rewrite
    std::string Section;
    std::string FullKeyPath;   // the key's path below the root
    // Under the keys that hold the path in the value's name, the name is the
    // tested text itself: a cleaned KeyValue shows as the row's KeyName too.
    bool NameIsValue = false;
};

// Adds the problem row for `tested`, the path (or fixed text) not found.
void AddProblem(ScanTarget& target, const CheckArgs& args, const std::string& tested);
// Adds the problem row for `path` when it is missing.
void RecordIfMissing(ScanTarget& target, const CheckArgs& args, const std::string& path);
// The System folder with a "\" and `name`.
std::string InSystemFolder(const std::string& name);

// The dispatcher: hands one value to the check of its section.
void CheckPathExistinDirectory(ScanTarget& target, std::string value, const std::string& section,
                               const std::string& valueName, std::int32_t root, const std::string& rootName,
                               const std::string& keyPath);

// "Registry Integrity", "ActiveX \ COM" (and Subsections), "File
// Extensions", "Application Paths".
void CheckRegistryIntegrity(ScanTarget& target, CheckArgs& args);
void CheckRegistryActiveXComponent(ScanTarget& target, CheckArgs& args);
void CheckOpenWithListKey(ScanTarget& target, CheckArgs& args);
void CheckApplicationPath(ScanTarget& target, CheckArgs& args);

// Data with an environment-style folder marker.
void CheckAllSystemdirectory(ScanTarget& target, CheckArgs& args);
std::string CheckSystemRootDirectory(const std::string& text);
std::string CheckCommonProgramFilesPath(const std::string& text);
// The folders of the two settings: nothing when the setting's text has no
// exact ANSI form (no path is then tested below it).
std::optional<std::string> GetProgramFilesPath();
std::optional<std::string> GetCommonProgramFilesPath();
// A folder setting (a string or number value), trimmed; empty text when it
// cannot be read, nothing when its text has no exact ANSI form. The key is
// opened for reading only: a standard user may not open HKEY_LOCAL_MACHINE's
// keys with all access rights, and every path below the folder would then
// seem missing.
std::optional<std::string> ReadFolderSetting(HKEY root, const std::string& keyPath, const std::string& name);

// "Windows Fonts", "Help Files", "Microsoft Shared", "VxD Section".
void CheckWindowsFontpath(ScanTarget& target, CheckArgs& args);
void CheckHelpFilesPath(ScanTarget& target, CheckArgs& args);
void CheckMicrosoftSharedPath(ScanTarget& target, CheckArgs& args);
void CheckVirtualDeviceSection(ScanTarget& target, CheckArgs& args);

// "Uninstall Section" and "Windows Startup": command lines and install paths.
void CheckUninstallFilePath(ScanTarget& target, CheckArgs& args);
void CheckUninstallString(ScanTarget& target, CheckArgs& args);
void CheckInstallSource(ScanTarget& target, CheckArgs& args);
void CheckQuietUninstallString(ScanTarget& target, CheckArgs& args);
void CheckUninstallStringValue(ScanTarget& target, CheckArgs& args);
void CheckQuietUninstallFile(ScanTarget& target, CheckArgs& args);

}  // namespace registryscan
