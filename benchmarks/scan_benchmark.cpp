// The scan engine against bare walks of the same places.
//
// Seeds the scanned registry keys of this (throwaway) prefix with about
// 50,000 values, a tenth of them naming missing files, and a made fixed
// drive with a tree of 20,000 files of which 2,000 are shortcuts, then
// measures in one run:
//   (a) the registry scan of the scan window (every section, with the pump
//       after every item and the labels of a shown window) against a bare
//       walk of the same keys that enumerates keys and values and tests each
//       value's text once as a path;
//   (b) the dead-shortcut scan of the drive against a bare FindFirstFileA
//       walk of the same tree.
// Prints both times and their ratios. Run it through scripts/benchmark.sh.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/ScanSteps.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "registryscan/ShortcutScan.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"
#include "support/Shortcuts.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"

using namespace registryscan;

namespace {

constexpr int kClsids = 10000;      // walked twice: HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE's view
constexpr int kAppPaths = 5000;     // two values each
constexpr int kSharedDlls = 10000;  // the path in the value's name
constexpr int kUninstalls = 2000;   // five values each
constexpr int kTreeFolders = 200;
constexpr int kFilesPerFolder = 100;  // one in ten a shortcut

const char kClsidKey[] = "CLSID";
const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

double Seconds(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using foundation::RegKey;

RegKey CreateKey(HKEY root, const std::string& key)
{
    RegKey created;
    RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.put(), nullptr);
    return created;
}

// The key opened for reading; none when it cannot be.
RegKey OpenKey(HKEY root, const std::string& key, REGSAM access = KEY_READ)
{
    RegKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, access, opened.put()) != ERROR_SUCCESS)
        opened.reset();
    return opened;
}

void SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value)
{
    RegSetValueExA(CreateKey(root, key).get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

std::string Number(const char* format, int i)
{
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

// The seeded keys and values, taken out again when it goes.
class SeededRegistry {
public:
    explicit SeededRegistry(const std::string& folder)
    {
        auto target = [&](int i, const char* extension) {
            return folder + (i % 10 == 0 ? "\\gone" : "\\present") + extension;
        };
        for (int i = 0; i < kClsids; ++i) {
            std::string key = Number("CLSID\\{B5CA0000-0000-0000-0000-%012d}", i);
            SetString(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "", target(i, ".dll"));
            clsids_.push_back(key);
        }
        for (int i = 0; i < kAppPaths; ++i) {
            std::string key = std::string(kAppPathsKey) + Number("\\brbench%05d.exe", i);
            SetString(HKEY_LOCAL_MACHINE, key, "", target(i, ".exe"));
            SetString(HKEY_LOCAL_MACHINE, key, "Path", folder);
            appPaths_.push_back(key);
        }
        for (int i = 0; i < kSharedDlls; ++i) {
            // Names are unique: an existing one reaches the same file by its own way.
            shared_.push_back(folder + Number(i % 10 == 0 ? "\\gone%05d.dll" : "\\shared%05d\\..\\present.dll", i));
            DWORD one = 1;
            RegSetValueExA(CreateKey(HKEY_LOCAL_MACHINE, kSharedDllsKey).get(), shared_.back().c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&one), sizeof one);
        }
        for (int i = 0; i < kUninstalls; ++i) {
            std::string key = std::string(kUninstallKey) + Number("\\BrBench%04d", i);
            SetString(HKEY_LOCAL_MACHINE, key, "DisplayName", Number("Bench program %d", i));
            SetString(HKEY_LOCAL_MACHINE, key, "Publisher", "Bench");
            SetString(HKEY_LOCAL_MACHINE, key, "UninstallString", "\"" + target(i, ".exe") + "\" /x");
            SetString(HKEY_LOCAL_MACHINE, key, "DisplayIcon", target(i, ".exe") + ",0");
            SetString(HKEY_LOCAL_MACHINE, key, "InstallSource", folder + "\\");
            uninstalls_.push_back(key);
        }
    }
    ~SeededRegistry()
    {
        for (const auto& key : clsids_)
            support::DeleteTree(HKEY_CLASSES_ROOT, key);
        for (const auto& key : appPaths_)
            support::DeleteTree(HKEY_LOCAL_MACHINE, key);
        for (const auto& key : uninstalls_)
            support::DeleteTree(HKEY_LOCAL_MACHINE, key);
        if (RegKey opened = OpenKey(HKEY_LOCAL_MACHINE, kSharedDllsKey, KEY_SET_VALUE)) {
            for (const auto& name : shared_)
                RegDeleteValueA(opened.get(), name.c_str());
        }
    }
    int Values() const
    {
        return 2 * kClsids + 2 * kAppPaths + kSharedDlls + 5 * kUninstalls;
    }

private:
    std::vector<std::string> clsids_, appPaths_, shared_, uninstalls_;
};

// The bare registry walk: keys and values enumerated, each value's text
// tested once as a path.
struct BareRegistryWalk {
    long values = 0;

    void Keys(HKEY root, const std::string& key)
    {
        RegKey opened = OpenKey(root, key);
        if (!opened)
            return;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(opened.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            std::string path = key + "\\" + name;
            Values(root, path);
            Keys(root, path);
        }
    }
    void Values(HKEY root, const std::string& key)
    {
        RegKey opened = OpenKey(root, key);
        if (!opened)
            return;
        char name[256];
        char data[256];
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = sizeof name;
            DWORD dataLength = sizeof data - 1;
            DWORD type = 0;
            if (RegEnumValueA(opened.get(), i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                              &dataLength) != ERROR_SUCCESS)
                break;
            ++values;
            data[dataLength] = '\0';
            const char* path = type == REG_SZ ? data : name;
            if (*path)
                GetFileAttributesA(path);
        }
    }
    void Names(HKEY root, const std::string& key)
    {
        RegKey opened = OpenKey(root, key);
        if (!opened)
            return;
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(opened.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
        }
    }
    void Run()
    {
        for (const auto& step : kRegistrySteps) {
            for (const auto& walk : step.walks) {
                std::string key = walk.key == std::string(kFontsKey) ? kFontsKeyNT : walk.key;
                HKEY root = RootKey(walk.root);
                if (walk.kind == WalkKind::Keys)
                    Keys(root, key);
                else if (walk.kind == WalkKind::Values)
                    Values(root, key);
                else
                    Names(root, key);
            }
        }
    }
};

// The bare tree walk: every entry listed with FindFirstFileA.
long BareTreeWalk(const std::string& folder)
{
    long entries = 0;
    WIN32_FIND_DATAA entry;
    foundation::FindHandle search(FindFirstFileA((folder + "*").c_str(), &entry));
    if (!search)
        return 0;
    std::vector<std::string> subfolders;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        ++entries;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            subfolders.push_back(name);
    } while (FindNextFileA(search.get(), &entry));
    search.reset();
    for (const auto& name : subfolders)
        entries += BareTreeWalk(folder + name + "\\");
    return entries;
}

// A shown window holding the controls a scan writes.
class BenchWindow : public ui::Form {
public:
    BenchWindow() : ui::Form("frmbench", 9000, 3000) {}
    ui::ListView problems{this, "lvwErrors", {0, 0, 100, 100}};
    ui::ListView sections{this, "lvwRegistryvaluesScan", {0, 0, 100, 100}};
    ui::ListView progress{this, "lvwResultProgress", {120, 120, 4000, 2000}};
    ui::Label keyLabel{this, "lblRegistryScan", {4200, 120, 4500, 300}};
    ui::Label valueLabel{this, "lblRegistryFilesScan", {4200, 600, 4500, 600}};
    ui::Label totalLabel{this, "lblTotalErrors", {4200, 1400, 4500, 300}};
};

}  // namespace

int main()
{
    support::TempFolder folder;
    support::WriteFile(folder / "present.dll", "x");
    support::WriteFile(folder / "present.exe", "x");
    std::printf("seeding the registry...\n");
    std::fflush(stdout);
    SeededRegistry seeded(folder.Path());

    std::printf("seeding the tree...\n");
    std::fflush(stdout);
    support::ScopedDrive drive('D');
    for (int f = 0; f < kTreeFolders; ++f) {
        std::string sub = drive.Root() + Number("Folder%03d", f / 10) + "\\";
        CreateDirectoryA(sub.c_str(), nullptr);
        sub += Number("Sub%03d", f) + "\\";
        CreateDirectoryA(sub.c_str(), nullptr);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            if (i % 10 == 0)
                support::SaveShortcut(sub + Number("link%03d.lnk", i),
                                      folder / (i % 20 == 0 ? Number("gone%03d.exe", f) : "present.exe"));
            else
                support::WriteFile(sub + Number("file%03d.txt", i), "x");
        }
    }

    BenchWindow window;
    window.Show();
    window.problems.SetVisible(false);
    window.sections.SetVisible(false);
    ScanTarget target({
        .problems = window.problems,
        .sections = window.sections,
        .progress = window.progress,
        .valueLabel = window.valueLabel,
        .keyLabel = window.keyLabel,
        .totalLabel = window.totalLabel,
        .windowName = "frmscan",
        .hardDiskStepOffset = 12,
        .drivesStarted = LabelText{window.keyLabel, "Scanning..."},
    });

    // (a) the registry scan
    BareRegistryWalk warm;
    warm.Run();
    BareRegistryWalk bare;
    double bareRegistry = Seconds([&] { bare.Run(); });
    ScanType = kScanTypeRegistry;
    StopScanning = false;
    LoadRegistryValues(target);
    window.problems.Clear();
    double engineRegistry = Seconds([&] { ScanRegistryAndHardDisk(target); });
    int registryProblems = window.problems.Count();

    // (b) the shortcut scan
    BareTreeWalk(drive.Root());
    long entries = 0;
    double bareTree = Seconds([&] { entries = BareTreeWalk(drive.Root()); });
    const std::string section = DriveSectionName('D');
    window.sections.Clear();
    window.sections.SetChecked(window.sections.AddRow({section}), true);
    window.problems.Clear();
    double engineTree = Seconds([&] { GetAllHardDrives(target, section); });
    int deadShortcuts = window.problems.Count();

    std::printf("seeded values: %d; values walked by the bare walk: %ld; registry problems: %d\n",
                seeded.Values(), bare.values, registryProblems);
    std::printf("(a) registry scan: engine %.3f s, bare walk %.3f s, ratio %.2f\n", engineRegistry, bareRegistry,
                engineRegistry / bareRegistry);
    std::printf("tree entries: %ld; dead shortcuts: %d\n", entries, deadShortcuts);
    std::printf("(b) shortcut scan: engine %.3f s, bare walk %.3f s, ratio %.2f\n", engineTree, bareTree,
                engineTree / bareTree);
    window.Unload();
    return 0;
}
