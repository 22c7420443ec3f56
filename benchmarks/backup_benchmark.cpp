// The repair with backup and the restore against bare loops of the same
// registry and file work.
//
// In one run, in a shown window holding the repair's table, bar and status
// line (the pump after every row, the bar moved per row):
//   (a) 10,000 registry problem rows repaired with a backup, against a bare
//       repair that checks each value once before it deletes it, as cheaply
//       as the system allows: opens its key, reads the value, asks once
//       whether the file it names is there (one GetFileAttributesA), deletes
//       it and closes the key. What the engine does besides is what a backup
//       and acting only on what was listed need: it reads each value for its
//       record, writes and verifies the BackupFile, and at the act reads the
//       value again and judges it as the scan does;
//   (b) their restore from the pair (both steps), against a bare loop of
//       RegSetValueExA;
//   (a) and (b) run twice: with the rows' values two to a key (as the
//   application paths keep them) and a hundred to a key (as the shared
//   components' counts);
//   (c) 2,000 shortcut files archived, verified and deleted by the repair
//       (each read again through its handle and judged at the act),
//       against a bare loop that reads each shortcut's target once, asks
//       once whether it is there, copies the file to a folder and deletes it;
//   (d) a backup of 20,000 rows made and restored, every value counted back.
// Prints the times and their ratios. With BENCH_PROFILE=1 in the
// environment, each repair of (a) and (c) is run once more with a profile by
// system call; with the argument "registry" only (a) and (b) run. Run it through
// scripts/benchmark.sh.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Shortcut.h"
#include "registryscan/BackupName.h"
#include "registryscan/Repair.h"
#include "registryscan/Restore.h"
#include "registryscan/Sections.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"
#include "support/Shortcuts.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"
#include "ApiProfile.h"
#include "Timing.h"

using namespace registryscan;
using foundation::RegKey;

namespace {

constexpr int kRegistryRows = 10000;
constexpr int kShortcuts = 2000;
constexpr int kLargeBackup = 20000;
const char kCurrentUser[] = "-2147483647";

using bench::Seconds;

std::string Number(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// A shown window holding the controls a repair and a restore write.
class BenchWindow : public ui::Form {
public:
    BenchWindow() : ui::Form("frmbench", 9000, 3000) {}
    ui::ListView problems{this, "lvwErrors", {0, 0, 100, 100}};
    ui::ProgressBar progress{this, "pgbDeletingErrors", {120, 120, 4000, 120}};
    ui::Label status{this, "lblStatusOfActionTaken", {120, 600, 8000, 300}};
};

// `count` registry values, `perKey` to a key, below `path`: where each is
// and what it holds.
struct Value {
    std::string key, name, data;
};

std::vector<Value> Values(const std::string& path, int count, int perKey)
{
    std::vector<Value> values;
    for (int i = 0; i < count; ++i)
        values.push_back({path + Number("\\k%05d", i / perKey), Number("v%05d", i),
                          Number("C:\\gone\\app%05d.exe", i)});
    return values;
}

void Seed(const std::vector<Value>& values)
{
    RegKey key;
    std::string open;
    for (const Value& value : values) {
        if (value.key != open) {
            RegCreateKeyExA(HKEY_CURRENT_USER, value.key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                            nullptr);
            open = value.key;
        }
        RegSetValueExA(key.get(), value.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data.c_str()),
                       static_cast<DWORD>(value.data.size() + 1));
    }
}

int CountBack(const std::vector<Value>& values)
{
    int back = 0;
    for (const Value& value : values) {
        char data[256];
        DWORD size = sizeof data, type = 0;
        if (RegGetValueA(HKEY_CURRENT_USER, value.key.c_str(), value.name.c_str(), RRF_RT_ANY, &type, data, &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ && value.data == data)
            ++back;
    }
    return back;
}

void FillTable(ui::ListView& table, const std::vector<Value>& values)
{
    table.Clear();
    for (const Value& value : values)
        table.SetChecked(table.AddRow({kCurrentUser, value.name, value.data, "Application Paths", value.key,
                                       "HKEY_CURRENT_USER"}),
                         true);
}

RepairResult RepairTable(BenchWindow& window, const std::string& timeText)
{
    return RepairProblems({
        .problems = window.problems,
        .progress = window.progress,
        .status = window.status,
        .marker = kMarkerRegistry,
        .takeBackup = true,
        .timeText = timeText,
    });
}

RestoreResult RestorePair(BenchWindow& window, const std::string& backupFile)
{
    LoadedBackup loaded = LoadBackup(backupFile, window.problems);
    return RestoreBackup({.backup = loaded, .status = window.status});
}

void BareCheckAndDelete(const std::vector<Value>& values)
{
    for (const Value& value : values) {
        RegKey key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, value.key.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.put()) !=
            ERROR_SUCCESS)
            continue;
        char data[512];
        DWORD size = sizeof data, type = 0;
        if (RegQueryValueExA(key.get(), value.name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ && GetFileAttributesA(data) == INVALID_FILE_ATTRIBUTES)
            RegDeleteValueA(key.get(), value.name.c_str());
    }
}

void BareSet(const std::vector<Value>& values)
{
    for (const Value& value : values) {
        RegKey key;
        RegCreateKeyExA(HKEY_CURRENT_USER, value.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                        nullptr);
        RegSetValueExA(key.get(), value.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data.c_str()),
                       static_cast<DWORD>(value.data.size() + 1));
    }
}

std::vector<std::string> MakeShortcuts(const std::string& folder, const std::string& model)
{
    std::string bytes = support::ReadFile(model);
    std::vector<std::string> paths;
    for (int i = 0; i < kShortcuts; ++i) {
        paths.push_back(folder + Number("\\link%04d.lnk", i));
        support::WriteFile(paths.back(), bytes + Number("%04d", i));
    }
    return paths;
}

void FillShortcutTable(ui::ListView& table, const std::vector<std::string>& paths)
{
    table.Clear();
    for (const std::string& path : paths)
        table.SetChecked(table.AddRow({"Windows Shortcuts(Drive C:)", "", "gone -> " + path,
                                       "Windows Shortcuts(Drive C:)", path, ""}),
                         true);
}

void Report(const char* what, double engine, double bare)
{
    std::printf("%s: engine %.3f s, bare %.3f s, ratio %.2f\n", what, engine, bare, engine / bare);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* profile = std::getenv("BENCH_PROFILE");
    const bool profiled = profile && *profile && *profile != '0';
    const bool registryOnly = argc > 1 && std::strcmp(argv[1], "registry") == 0;
    support::TempFolder program;
    foundation::ScopedProgramFolder programFolder(program.Path());
    support::RegistrySandbox sandbox;
    BenchWindow window;
    window.Show();
    window.problems.SetVisible(false);

    // (a) and (b): 10,000 registry rows, in keys of two values and of a hundred
    for (int perKey : {2, 100}) {
        std::vector<Value> values = Values(sandbox.Path() + Number("\\rows%d", perKey), kRegistryRows, perKey);
        Seed(values);
        BareCheckAndDelete(values);  // warms the registry's caches
        Seed(values);
        double bareRepair = Seconds([&] { BareCheckAndDelete(values); });
        double bareRestore = Seconds([&] { BareSet(values); });
        FillTable(window.problems, values);
        RepairResult repaired;
        double engineRepair = Seconds([&] { repaired = RepairTable(window, Number("1%d", perKey)); });
        int left = CountBack(values);
        RestoreResult restored;
        double engineRestore = Seconds([&] { restored = RestorePair(window, repaired.backupFile); });
        std::printf("registry rows: %d, %d to a key; not repaired: %d; left after the repair: %d; back after the "
                    "restore: %d (%s)\n",
                    kRegistryRows, perKey, repaired.notRepaired, left, CountBack(values), restored.Message().c_str());
        Report("(a) repair with backup, 10,000 registry rows", engineRepair, bareRepair);
        Report("(b) restore of 10,000 registry rows", engineRestore, bareRestore);
        if (profiled) {
            Seed(values);
            FillTable(window.problems, values);
            bench::ApiProfile calls;
            RepairTable(window, Number("4%d", perKey));
            calls.Print(stdout, Number("the repair, %d to a key", perKey).c_str(), 16);
        }
    }
    if (registryOnly) {
        window.Unload();
        return 0;
    }

    // (c): 2,000 shortcut files
    support::TempFolder shortcuts, copies;
    support::SaveShortcut(shortcuts / "model.lnk", shortcuts / "gone.exe");
    std::vector<std::string> paths = MakeShortcuts(shortcuts.Path(), shortcuts / "model.lnk");
    double bareFiles = Seconds([&] {
        foundation::ShortcutReader reader;
        for (const std::string& path : paths) {
            std::string target = reader.TargetPathOfFoundFile(path);
            if (GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES)
                continue;
            CopyFileA(path.c_str(), (copies.Path() + path.substr(path.rfind('\\'))).c_str(), TRUE);
            DeleteFileA(path.c_str());
        }
    });
    paths = MakeShortcuts(shortcuts.Path(), shortcuts / "model.lnk");
    FillShortcutTable(window.problems, paths);
    RepairResult archived;
    double engineFiles = Seconds([&] { archived = RepairTable(window, "2"); });
    int stillThere = 0;
    for (const std::string& path : paths)
        stillThere += support::Exists(path) ? 1 : 0;
    std::printf("shortcut files: %d; not repaired: %d; still there: %d\n", kShortcuts, archived.notRepaired,
                stillThere);
    Report("(c) 2,000 shortcut files archived, verified and deleted", engineFiles, bareFiles);
    RestoreResult filesBack;
    double filesRestore = Seconds([&] { filesBack = RestorePair(window, archived.backupFile); });
    std::printf("    their restore: %.3f s (%s)\n", filesRestore, filesBack.Message().c_str());
    if (profiled) {
        for (const std::string& path : paths)
            DeleteFileA(path.c_str());
        MakeShortcuts(shortcuts.Path(), shortcuts / "model.lnk");
        FillShortcutTable(window.problems, paths);
        bench::ApiProfile calls;
        RepairTable(window, "5");
        calls.Print(stdout, "the repair of the shortcut files", 16);
    }

    // (d): a backup of 20,000 rows
    std::vector<Value> many = Values(sandbox.Path() + "\\many", kLargeBackup, 2);
    Seed(many);
    FillTable(window.problems, many);
    RepairResult large;
    double largeRepair = Seconds([&] { large = RepairTable(window, "3"); });
    int largeLeft = CountBack(many);
    RestoreResult largeBack;
    double largeRestore = Seconds([&] { largeBack = RestorePair(window, large.backupFile); });
    std::printf("(d) 20,000 rows: repaired in %.3f s (%d left), restored in %.3f s: %d of %d values back, %d rows "
                "read (%s)\n",
                largeRepair, largeLeft, largeRestore, CountBack(many), kLargeBackup, window.problems.Count(),
                largeBack.Message().c_str());
    window.Unload();
    return 0;
}
