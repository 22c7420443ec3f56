// What each registry step of the scan loop walks: the roots and keys of its
// section, in order, and after which walks the loop tests the stop request.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "registryscan/Sections.h"
#include "registryscan/Walkers.h"

namespace registryscan {

enum class WalkKind {
    Keys,    // EnumerateRegKeys: every key below, with its values
    Values,  // EnumerateRegKeyValues: the key's own values
    Names,   // EnumerateRegKeyNames: the direct subkeys' names, shown only
};

struct Walk {
    WalkKind kind;
    std::int32_t root;
    const char* key;
    bool stopTestAfter;
};

struct RegistryStep {
    const char* section;
    std::vector<Walk> walks;
};

// The fonts list moved with the NT family: the key is chosen by GetVersion.
inline constexpr const char* kFontsKey = "(fonts of this Windows family)";
inline constexpr const char* kFontsKeyNT = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
inline constexpr const char* kFontsKey9x = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";

inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Steps 1 to 13, in section-table order.
inline const RegistryStep kRegistrySteps[] = {
    {kRegistryIntegrity, {{WalkKind::Names, kClassesRoot, "CLSID", true},
                          {WalkKind::Keys, kClassesRoot, "TypeLib", false}}},
    {kActiveXCom, {{WalkKind::Keys, kClassesRoot, "CLSID", true}}},
    {kActiveXComSubsections, {{WalkKind::Keys, kLocalMachine, "SOFTWARE\\Classes\\CLSID", true},
                              {WalkKind::Keys, kClassesRoot, "Applications", false}}},
    {kFileExtensions,
     {{WalkKind::Keys, kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts", false}}},
    {kApplicationPaths,
     {{WalkKind::Keys, kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", false},
      {WalkKind::Values, kCurrentUser, "Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache", false}}},
    {kDeviceDrivers, {}},
    {kWindowsFonts, {{WalkKind::Values, kLocalMachine, kFontsKey, true}}},
    {kHelpFiles, {{WalkKind::Values, kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\Help", true},
                  {WalkKind::Values, kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\HTML Help", false}}},
    {kMicrosoftShared,
     {{WalkKind::Keys, kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools", true},
      {WalkKind::Values, kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false}}},
    {kWindowsStartup,
     {{WalkKind::Keys, kLocalMachine, kRunKey, true},
      {WalkKind::Values, kLocalMachine, kRunKey, true},
      {WalkKind::Keys, kCurrentUser, kRunKey, true},
      {WalkKind::Values, kCurrentUser, kRunKey, true},
      {WalkKind::Keys, kCurrentUser,
       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu\\Programs", false}}},
    {kUninstallSection,
     {{WalkKind::Keys, kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true}}},
    {kVxDSection,
     {{WalkKind::Values, kLocalMachine, "SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers", true}}},
    {kMsDosShortcuts, {}},
};

// Steps 14 to 18 scan the drives C: to G:, one drive row each.
inline constexpr int kFirstDriveStep = 14;
inline constexpr int kLastDriveStep = 18;
inline constexpr char kScannedDrives[] = {'C', 'D', 'E', 'F', 'G'};

// The key a walk starts at (the fonts key of this Windows family for
// kFontsKey).
std::string WalkKey(const Walk& walk);

// Where the walk that lists the rows of `root`\`path` starts: the part of
// `path` that is the key of the nearest-the-root walk (of any step) that
// lists values at or below it, spelt as `path` spells it; empty (the root
// itself) when no walk reaches it. A walk may start at a registry link and
// enters none below its start, so the repair and the restore follow links
// only up to this key.
std::string WalkStartAbove(HKEY root, const std::string& path);

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
std::string RootName(std::int32_t root);

}  // namespace registryscan
