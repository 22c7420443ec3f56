// The process-status functions (psapi) as the process list calls them: the
// machine's own (MachineProcesses), or a test's stand-in with processes of
// its making.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <memory>
#include <optional>
#include <string>

namespace tools {

// A process opened for querying and reading.
class OpenedProcess {
public:
    virtual ~OpenedProcess() = default;
    // EnumProcessModules into `modules` (`bytes` long); `needed` tells the
    // bytes the whole table of the process needs.
    virtual bool EnumProcessModules(HMODULE* modules, DWORD bytes, DWORD& needed) = 0;
    // The module's base name and full path, read into 260-character
    // buffers; nothing when the call fails.
    virtual std::optional<std::string> ModuleBaseName(HMODULE module) = 0;
    virtual std::optional<std::string> ModuleFileName(HMODULE module) = 0;
    // GetProcessMemoryInfo into `counters` (its cb already set).
    virtual bool MemoryInfo(PROCESS_MEMORY_COUNTERS& counters) = 0;
};

class ProcessStatus {
public:
    virtual ~ProcessStatus() = default;
    // EnumProcesses into `ids` (`bytes` long); `returned` tells the bytes
    // written.
    virtual bool EnumProcesses(DWORD* ids, DWORD bytes, DWORD& returned) = 0;
    // Opens the process with PROCESS_QUERY_INFORMATION and PROCESS_VM_READ
    // (0x410), not inheritable; null when the system refuses.
    virtual std::unique_ptr<OpenedProcess> Open(DWORD id) = 0;
};

// The machine's processes.
ProcessStatus& MachineProcesses();

}  // namespace tools
