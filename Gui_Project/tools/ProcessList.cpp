/*
 * Fills a list with the running processes and shows the memory counters of a selected one.
 * FillProcessList takes the ids and PrintProcessNameAndID opens a process and hands it to
 * PrintModules for names, memory and module rows. The row keys link the two halves:
 * ShowSelectedProcessMemory finds the process row and its id from the selected key alone. System
 * calls go through ProcessStatus, so another implementation can be passed in.
 */
#include "tools/ProcessList.h"

#include <cstdlib>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ProgramVersion.h"
#include "tools/NumberFormat.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace tools {
namespace {

// Sub-items of a row.
constexpr int kBaseName = 1;
constexpr int kMemUsage = 2;
constexpr int kExecutable = 3;
constexpr int kModules = 4;

// The processes whose memory is never asked for.
bool RefusedForMemory(DWORD id)
{
    return id == 0 || id == 8 || id == 164;
}

int Box(const std::string& text, UINT icon)
{
    return ui::MsgBox(text, MB_OK | icon, foundation::App().Title);
}

// ShowSelectedProcessMemory parses this form back, skipping one letter and cutting at ":", so the
// two must change together.
std::string Key(DWORD id)
{
    return "P" + std::to_string(id);
}

// Rows of the opened process `id` from its module table: the process row
// (`row`) gets module 0's names and the memory use; module rows follow
// when the DLLs are asked for.
void PrintModules(ui::ListView& list, int row, DWORD id, bool showDlls, OpenedProcess& process)
{
    std::vector<HMODULE> modules(kModuleTableSize);
    DWORD needed = 0;
    if (!process.EnumProcessModules(modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), needed))
        return;
    // `needed` covers all modules, even those the table had no room for, so the "Modules" column
    // can show more than 1024.
    DWORD count = needed / sizeof(HMODULE);
    list.SetSubItem(row, kModules, std::to_string(count));
    // Module 0 is the program's own executable, which is why it fills the process row and is
    // enough when DLLs are not asked for.
    DWORD shown = showDlls ? count : 1;
    for (DWORD i = 0; i < shown; ++i) {
        // With 1500 modules and DLLs shown, positions 0 to 1023 get rows and position 1024 raises,
        // which PrintProcessNameAndID turns into the error box.
        if (i >= modules.size())
            foundation::Raise(foundation::kErrIndexOutOfRange, "Subscript out of range");
        int target = row;
        if (i > 0) {
            target = list.Add("");
            list.SetKey(target, Key(id) + ":M" + std::to_string(i));
        } else {
            PROCESS_MEMORY_COUNTERS counters{};
            counters.cb = sizeof counters;
            // Memory belongs to the process, so it is read once, with module 0; on failure the
            // cell stays empty.
            if (process.MemoryInfo(counters))
                list.SetSubItem(row, kMemUsage, MemUsageText(counters.WorkingSetSize));
        }
        list.SetSubItem(target, kBaseName, process.ModuleBaseName(modules[i]).value_or("unknown"));
        list.SetSubItem(target, kExecutable, process.ModuleFileName(modules[i]).value_or("unknown"));
    }
}

}  // namespace

void SetupProcessColumns(ui::ListView& list)
{
    for (const char* column : {"Process ID", "Base Name", "Mem Usage", "Executable", "Modules"})
        list.AddColumn(column);
}

void FillProcessList(ui::ListView& list, bool showDlls, ProcessStatus& status)
{
    list.Clear();
    ui::BulkFill filling(list);
    std::vector<DWORD> ids(kProcessTableSize);
    DWORD returned = 0;
    if (!status.EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), returned)) {
        Box("Failed to get process list.", MB_ICONSTOP);
        return;
    }
    // The call reports bytes, not ids: 400 bytes are 100 ids.
    DWORD count = std::min<DWORD>(returned / sizeof(DWORD), kProcessTableSize);
    for (DWORD i = 0; i < count; ++i) {
        PrintProcessNameAndID(list, ids[i], showDlls, status);
    }
}

void PrintProcessNameAndID(ui::ListView& list, DWORD id, bool showDlls, ProcessStatus& status)
{
    // The error box is raised inside this call, so a failure in one process does not stop
    // FillProcessList from going on to the next.
    ui::ShowingErrorBox([&] {
        int row = list.Add(std::to_string(id));
        list.SetKey(row, Key(id));
        list.SetIcon(row, 0);
        std::unique_ptr<OpenedProcess> process = status.Open(id);
        // Ids 0 and 2 get fixed names whether or not the open succeeded; their modules are not
        // read.
        if (id == 0)
            list.SetSubItem(row, kBaseName, "System Idle Process");
        else if (id == 2)
            list.SetSubItem(row, kBaseName, "System");
        else if (process)
            PrintModules(list, row, id, showDlls, *process);
    });
}

void ShowSelectedProcessMemory(const ui::ListView& list, ProcessStatus& status)
{
    int selected = list.SelectedIndex();
    if (selected < 0)
        return;
    std::string key = list.Key(selected);
    // "P1234:M2" becomes "P1234", the key of the process row; a key without ":" is kept whole, as
    // find then gives npos.
    key = key.substr(0, key.find(':'));
    int row = list.FindKey(key);
    if (row < 0)
        foundation::Raise(35601, "Element not found");
    std::string name = list.SubItem(row, kBaseName);
    // Skips the "P", so "P1234" gives 1234. An empty key has nothing to skip and reads as 0, which
    // is refused below.
    auto id = static_cast<DWORD>(std::strtoul(key.c_str() + (key.empty() ? 0 : 1), nullptr, 10));
    if (RefusedForMemory(id)) {
        Box("Please select a process to get memory usage.", MB_ICONINFORMATION);
        return;
    }
    PrintMemoryInfo(name, id, status);
}

void PrintMemoryInfo(const std::string& sProcessName, DWORD lProcessID, ProcessStatus& status)
{
    ui::ShowingErrorBox([&] {
        // The process is opened afresh, so the counters are current, while the name is the one the
        // list held when it was filled.
        std::unique_ptr<OpenedProcess> process = status.Open(lProcessID);
        if (!process) {
            Box("Failed to get a handle to query process.", MB_ICONEXCLAMATION);
            return;
        }
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (!process->MemoryInfo(counters))
            Box("Failed to get memory usage information", MB_ICONEXCLAMATION);
        else
            Box(MemoryBoxText(sProcessName, counters), MB_ICONINFORMATION);
    });
}

std::string MemUsageText(SIZE_T workingSetSize, LCID locale)
{
    // The division drops the remainder: 1536000 bytes give 1500, shown as "1,500KB" with a comma
    // separator. Under 1024 bytes the number is empty and "KB" stands alone.
    return FormatGrouped(static_cast<double>(workingSetSize / 1024), locale) + "KB";
}

std::string MemoryBoxText(const std::string& processName, const PROCESS_MEMORY_COUNTERS& counters, LCID locale)
{
    const struct {
        const char* label;
        SIZE_T value;
    } lines[] = {
        {"PageFaultCount: ", counters.PageFaultCount},
        {"PeakWorkingSetSize: ", counters.PeakWorkingSetSize},
        {"WorkingSetSize: ", counters.WorkingSetSize},
        {"QuotaPeakPagedPoolUsage: ", counters.QuotaPeakPagedPoolUsage},
        {"QuotaPagedPoolUsage: ", counters.QuotaPagedPoolUsage},
        {"QuotaPeakNonPagedPoolUsage: ", counters.QuotaPeakNonPagedPoolUsage},
        {"QuotaNonPagedPoolUsage: ", counters.QuotaNonPagedPoolUsage},
        {"PagefileUsage: ", counters.PagefileUsage},
        {"PeakPagefileUsage: ", counters.PeakPagefileUsage},
    };
    std::string text = "Process: " + processName + "\r\n\r\n";
    for (size_t i = 0; i < std::size(lines); ++i) {
        // The break goes before a line and not after it, so the text does not end in an empty
        // line.
        if (i > 0)
            text += "\r\n";
        text += lines[i].label + FormatGrouped(static_cast<double>(lines[i].value), locale);
    }
    return text;
}

}  // namespace tools
