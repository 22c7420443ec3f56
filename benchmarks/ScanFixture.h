// The scan benchmark's fixtures, which the one-click benchmark shares: the
// scanned registry keys of this (throwaway) prefix seeded with values, a tenth
// of them naming missing files, and a fixed drive with a tree of files, a
// tenth of them shortcuts, every other shortcut dead; both taken out again
// when they go.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "support/Drives.h"
#include "support/Files.h"

namespace bench {

struct Size {
    int runsFactor;  // the smaller size, quicker, runs more often for the best time
    int clsids;      // walked twice: HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE's view
    int appPaths;    // two values each
    int sharedDlls;  // the path in the value's name
    int uninstalls;  // five values each
    int treeFolders;
    int Values() const { return 2 * clsids + 2 * appPaths + sharedDlls + 5 * uninstalls; }
};
inline constexpr int kFilesPerFolder = 100;  // one in ten a shortcut, half of those dead

inline constexpr Size kSizes[] = {
    {3, 2000, 1000, 2000, 400, 40},
    {1, 10000, 5000, 10000, 2000, 200},
};

inline constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
inline constexpr char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// "Number%03d" and the like.
std::string Number(const char* format, int i);

// The key opened with `access`; none when it cannot be.
foundation::RegKey OpenKey(HKEY root, const std::string& key, REGSAM access = KEY_READ);

// The seeded keys and values, taken out again when it goes.
class SeededRegistry {
public:
    SeededRegistry(const Size& size, const std::string& folder);
    ~SeededRegistry();
    SeededRegistry(const SeededRegistry&) = delete;
    SeededRegistry& operator=(const SeededRegistry&) = delete;

private:
    Size size_;
    std::vector<std::string> clsids_, appPaths_, shared_, uninstalls_;
};

// A file tree on a fixed drive of its own (D: unless told): folders of
// files, one file in ten a shortcut, every other shortcut dead.
class SeededTree {
public:
    SeededTree(const Size& size, const support::TempFolder& targets, char letter = 'D');
    std::string Root() const { return drive_.Root(); }

private:
    support::ScopedDrive drive_;
};

}  // namespace bench
