// The scan engine against bare walks of the same places, at two sizes.
//
// For each size, seeds the scanned registry keys of this (throwaway) prefix
// with values (about 10,000, then 50,000), a tenth of them naming missing
// files, and a made fixed drive with a tree of files (about 4,000, then
// 20,000) of which a tenth are shortcuts, half of them dead; then measures:
//   (a) the registry scan of the scan window (every section, with the pump
//       after every item and the labels of a shown window) against a bare
//       walk of the same keys that opens each key once, from its parent and
//       as itself (a registry link, told by its "SymbolicLinkValue", is not
//       entered), enumerates its subkeys and values and tests each value's
//       text once as a path;
//   (b) the dead-shortcut scan of the drive against a bare walk that does
//       what any search for dead shortcuts must do when it reads targets
//       exactly: lists the tree with FindFirstFileA, loads each shortcut
//       once through IShellLinkW, tests each target's existence once, and
//       for a missing one reads the item list too (Wine's GetPath gives the
//       target by the best fit of the shortcut's ANSI copy; only the item
//       list holds it exactly). The time of a walk that only lists the tree
//       is shown beside it, for reference.
// Each time is the best of BENCH_RUNS runs (3 by default; three times as
// many at the smaller size, and for the shortcut scans, which take about a
// second or less, three times as many again), engine and bare walk taking
// turns. One line per scan and size: the engine's time, the bare
// walk's and their ratio. With BENCH_PROFILE=1 in the environment, one more
// run of each follows at each size, with a profile by system call.
// Run it through scripts/benchmark.sh.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApiProfile.h"
#include "ScanFixture.h"
#include "foundation/Handles.h"
#include "registryscan/ScanLoop.h"
#include "registryscan/ScanState.h"
#include "registryscan/ScanSteps.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "registryscan/ShortcutScan.h"
#include "registryscan/WindowTargets.h"
#include "support/Drives.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"
#include "support/Shortcuts.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "Timing.h"

using namespace registryscan;

namespace {

using bench::kSizes;
using bench::OpenKey;
using bench::SeededRegistry;
using bench::SeededTree;
using bench::Size;
using foundation::RegKey;

int Runs()
{
    const char* runs = std::getenv("BENCH_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 3;
}

using bench::Seconds;

// The best times of an engine and a bare walk over `runs` turns each.
struct Best {
    double engine = 1e30;
    double bare = 1e30;
};

// `prepare` runs untimed before each run of the engine.
Best Compare(int runs, const std::function<void()>& prepare, const std::function<void()>& engine,
             const std::function<void()>& bare)
{
    Best best;
    for (int i = 0; i < runs; ++i) {
        best.bare = std::min(best.bare, Seconds(bare));
        prepare();
        best.engine = std::min(best.engine, Seconds(engine));
    }
    return best;
}

// The bare registry walk: each key opened once from its parent (a link not
// entered), its subkeys and values enumerated, each value's text tested once
// as a path.
struct BareRegistryWalk {
    long values = 0;

    void Values(HKEY key)
    {
        char name[256];
        char data[256];
        for (DWORD i = 0;; ++i) {
            DWORD nameLength = sizeof name;
            DWORD dataLength = sizeof data - 1;
            DWORD type = 0;
            if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data),
                              &dataLength) != ERROR_SUCCESS)
                break;
            ++values;
            data[dataLength] = '\0';
            const char* path = type == REG_SZ ? data : name;
            if (*path)
                GetFileAttributesA(path);
        }
    }
    // Every key below `key`, each with its values.
    void Subtree(HKEY key)
    {
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            // Opened as itself: a registry link, told by its value, is not entered.
            RegKey subkey;
            if (RegOpenKeyExA(key, name, REG_OPTION_OPEN_LINK, KEY_READ, subkey.put()) == ERROR_SUCCESS &&
                RegQueryValueExA(subkey.get(), "SymbolicLinkValue", nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_FILE_NOT_FOUND) {
                Values(subkey.get());
                Subtree(subkey.get());
            }
        }
    }
    void Names(HKEY key)
    {
        char name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
        }
    }
    void Run()
    {
        for (const auto& step : kRegistrySteps) {
            for (const auto& walk : step.walks) {
                RegKey key = OpenKey(RootKey(walk.root), walk.key == std::string(kFontsKey) ? kFontsKeyNT : walk.key);
                if (!key)
                    continue;
                if (walk.kind == WalkKind::Keys)
                    Subtree(key.get());
                else if (walk.kind == WalkKind::Values)
                    Values(key.get());
                else
                    Names(key.get());
            }
        }
    }
};

// The list-only walk: every entry listed with FindFirstFileA.
long ListTree(const std::string& folder)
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
        entries += ListTree(folder + name + "\\");
    return entries;
}

bool IsShortcut(const std::string& name)
{
    return name.size() > 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".lnk") == 0;
}

// The bare shortcut walk: the tree listed with FindFirstFileA, each shortcut
// loaded once through IShellLinkW, each target tested once, a missing one's
// item list read.
class BareShortcutWalk {
public:
    BareShortcutWalk()
    {
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link_.put_void());
        link_->QueryInterface(IID_IPersistFile, file_.put_void());
    }
    void Walk(const std::string& folder)
    {
        WIN32_FIND_DATAA entry;
        foundation::FindHandle search(FindFirstFileA((folder + "*").c_str(), &entry));
        if (!search)
            return;
        std::vector<std::string> subfolders;
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            ++entries;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                subfolders.push_back(name);
            else if (IsShortcut(name))
                TestShortcut(folder + name);
        } while (FindNextFileA(search.get(), &entry));
        search.reset();
        for (const auto& name : subfolders)
            Walk(folder + name + "\\");
    }
    long entries = 0;
    long dead = 0;

private:
    void TestShortcut(const std::string& file)
    {
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
        wchar_t target[MAX_PATH] = {};
        if (SUCCEEDED(file_->Load(wide, STGM_READ)) && SUCCEEDED(link_->GetPath(target, MAX_PATH, nullptr, 0)) &&
            *target && GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES && ListedExactly())
            ++dead;
    }
    bool ListedExactly()
    {
        PIDLIST_ABSOLUTE list = nullptr;
        if (FAILED(link_->GetIDList(&list)) || !list)
            return true;
        wchar_t path[MAX_PATH];
        BOOL found = SHGetPathFromIDListW(list, path);
        CoTaskMemFree(list);
        return found;
    }

    foundation::ComPtr<IShellLinkW> link_;
    foundation::ComPtr<IPersistFile> file_;
};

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

// One size: both scans against their bare walks.
class Measure {
public:
    Measure(BenchWindow& window, ScanTarget& target, const Size& size, const support::TempFolder& targets)
        : window_(window), target_(target), size_(size), targets_(targets)
    {
    }

    void Registry(bool profile)
    {
        SeededRegistry seeded(size_, targets_.Path());
        BareRegistryWalk().Run();  // warm
        BareRegistryWalk bare;
        Best best = Compare(
            size_.runsFactor * Runs(), [&] { PrepareRegistryScan(); }, [&] { ScanRegistryAndHardDisk(target_); },
            [&] {
                bare = {};
                bare.Run();
            });
        std::printf("(a) registry scan, %d values seeded, %ld walked, %d problems: engine %.3f s, bare walk %.3f s, "
                    "ratio %.2f\n",
                    size_.Values(), bare.values, window_.problems.Count(), best.engine, best.bare,
                    best.engine / best.bare);
        std::fflush(stdout);
        if (profile) {
            PrepareRegistryScan();
            bench::ApiProfile calls;
            ScanRegistryAndHardDisk(target_);
            calls.Print(stdout, "the registry scan", 12);
            calls.Reset();
            BareRegistryWalk().Run();
            calls.Print(stdout, "the bare registry walk", 8);
        }
    }

    void Shortcuts(bool profile)
    {
        SeededTree tree(size_, targets_);
        const std::string section = DriveSectionName('D');
        window_.sections.Clear();
        window_.sections.SetChecked(window_.sections.AddRow({section}), true);
        BareShortcutWalk warm;
        warm.Walk(tree.Root());
        long dead = 0;
        Best best = Compare(3 * size_.runsFactor * Runs(), [&] { PrepareShortcutScan(); },
                            [&] { GetAllHardDrives(target_, section); }, [&] {
            BareShortcutWalk bare;
            bare.Walk(tree.Root());
            dead = bare.dead;
        });
        long entries = 0;
        double listOnly = 1e30;
        for (int i = 0; i < 3 * size_.runsFactor * Runs(); ++i)
            listOnly = std::min(listOnly, Seconds([&] { entries = ListTree(tree.Root()); }));
        std::printf("(b) shortcut scan, %ld entries, %d dead shortcuts (bare walk: %ld): engine %.3f s, bare walk "
                    "%.3f s, ratio %.2f; list-only walk %.3f s\n",
                    entries, window_.problems.Count(), dead, best.engine, best.bare, best.engine / best.bare,
                    listOnly);
        std::fflush(stdout);
        if (profile) {
            PrepareShortcutScan();
            bench::ApiProfile calls;
            GetAllHardDrives(target_, section);
            calls.Print(stdout, "the shortcut scan", 12);
            calls.Reset();
            BareShortcutWalk().Walk(tree.Root());
            calls.Print(stdout, "the bare shortcut walk", 8);
        }
    }

private:
    void PrepareRegistryScan()
    {
        target_.SetScanKind(kScanTypeRegistry);
        StopScanning = false;
        LoadRegistryValues(target_);
        window_.problems.Clear();
        window_.progress.Clear();
    }
    void PrepareShortcutScan()
    {
        StopScanning = false;
        window_.problems.Clear();
    }

    BenchWindow& window_;
    ScanTarget& target_;
    const Size& size_;
    const support::TempFolder& targets_;
};

}  // namespace

int main()
{
    foundation::ComScope com;
    support::TempFolder targets;
    support::WriteFile(targets / "present.dll", "x");
    support::WriteFile(targets / "present.exe", "x");

    BenchWindow window;
    window.Show();
    window.problems.SetVisible(false);
    window.sections.SetVisible(false);
    ScanTarget target = ScanWindowTarget({
        .problems = window.problems,
        .sections = window.sections,
        .progress = window.progress,
        .valueLabel = window.valueLabel,
        .keyLabel = window.keyLabel,
        .totalLabel = window.totalLabel,
        .stopRequested = [] { return StopScanning; },
    });
    const char* profile = std::getenv("BENCH_PROFILE");
    for (const Size& size : kSizes) {
        bool profiled = profile && *profile && *profile != '0';
        Measure measure(window, target, size, targets);
        measure.Registry(profiled);
        measure.Shortcuts(profiled);
    }
    window.Unload();
    return 0;
}
