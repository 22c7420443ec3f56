// The process list of the system-information window's "Memory" tab: one row
// per running process (key "P" and its id; id, "Base Name", "Mem Usage",
// "Executable", "Modules"), with a row for each further module when the DLLs
// are asked for (key "P", the id, ":M" and the module's position), and the
// box of a process's nine memory counters.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <string>

#include "tools/ProcessStatus.h"
#include "ui/ListView.h"

namespace tools {

// The tables the lists are read into: 1024 process ids, 1024 module
// handles; their byte counts are those of the records of this build.
inline constexpr DWORD kProcessTableSize = 1024;
inline constexpr DWORD kModuleTableSize = 1024;

// The list's columns, in order.
void SetupProcessColumns(ui::ListView& list);

// Empties the list and adds every process EnumProcesses returns (at most
// the table's), each through PrintProcessNameAndID. When the call fails:
// "Failed to get process list." (critical icon, application title).
void FillProcessList(ui::ListView& list, bool showDlls, ProcessStatus& status = MachineProcesses());

// Adds the process's row and, with `showDlls`, a row for each further
// module. The idle process (0) and "System" (2) show their names alone; a
// process that cannot be opened shows its id alone. A failure shows the
// error box and ends this process's rows only; a process with more modules
// than the module table gets the table's rows, then the error box.
void PrintProcessNameAndID(ui::ListView& list, DWORD id, bool showDlls, ProcessStatus& status = MachineProcesses());

// The memory box for the selected row (a module row stands for its
// process); nothing without a selection. Ids 0, 8 and 164 are refused with
// "Please select a process to get memory usage.". Raises what it cannot
// read (a row of no process).
void ShowSelectedProcessMemory(const ui::ListView& list, ProcessStatus& status = MachineProcesses());

// The box of the process's memory counters, or the failure's box; an
// unexpected error shows the error box.
void PrintMemoryInfo(const std::string& sProcessName, DWORD lProcessID, ProcessStatus& status = MachineProcesses());

// "Mem Usage": the working set in whole kilobytes, grouped, then "KB".
std::string MemUsageText(SIZE_T workingSetSize, LCID locale = LOCALE_USER_DEFAULT);

// The memory box's text: "Process: ", the name, two line breaks and a line
// per counter ("PageFaultCount: " ...), the values grouped, 0 as nothing.
std::string MemoryBoxText(const std::string& processName, const PROCESS_MEMORY_COUNTERS& counters,
                          LCID locale = LOCALE_USER_DEFAULT);

}  // namespace tools
