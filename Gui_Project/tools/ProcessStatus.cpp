/*
 * Implements the process interfaces on the Windows process status calls. Machine lists ids and
 * opens a process; the MachineProcess it returns keeps the handle and passes it to the module and
 * memory calls. Failures come back as false, a null pointer or an empty optional, without raising.
 */
#include "tools/ProcessStatus.h"

#include "foundation/Handles.h"

namespace tools {
namespace {

constexpr DWORD kNameBuffer = 260;

template <typename Call>
std::optional<std::string> NameFrom(Call call)
{
    char name[kNameBuffer] = {};
    // Both name calls return the length copied, so 0 means failure and becomes nullopt, which the
    // process list shows as "unknown".
    if (call(name, kNameBuffer) == 0)
        return std::nullopt;
    return std::string(name);
}

class MachineProcess final : public OpenedProcess {
public:
    explicit MachineProcess(HANDLE process) : process_(process) {}

    bool EnumProcessModules(HMODULE* modules, DWORD bytes, DWORD& needed) override
    {
        return ::EnumProcessModules(process_.get(), modules, bytes, &needed) != FALSE;
    }
    std::optional<std::string> ModuleBaseName(HMODULE module) override
    {
        return NameFrom([&](char* name, DWORD size) { return ::GetModuleBaseNameA(process_.get(), module, name, size); });
    }
    std::optional<std::string> ModuleFileName(HMODULE module) override
    {
        return NameFrom(
            [&](char* name, DWORD size) { return ::GetModuleFileNameExA(process_.get(), module, name, size); });
    }
    bool MemoryInfo(PROCESS_MEMORY_COUNTERS& counters) override
    {
        // The size comes from counters.cb, so the caller must set it first.
        return ::GetProcessMemoryInfo(process_.get(), &counters, counters.cb) != FALSE;
    }

private:
    foundation::KernelHandle process_;
};

class Machine final : public ProcessStatus {
public:
    bool EnumProcesses(DWORD* ids, DWORD bytes, DWORD& returned) override
    {
        return ::EnumProcesses(ids, bytes, &returned) != FALSE;
    }
    std::unique_ptr<OpenedProcess> Open(DWORD id) override
    {
        // The module calls need both rights, to query the process and to read its memory.
        HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        if (!process)
            return nullptr;
        return std::make_unique<MachineProcess>(process);
    }
};

}  // namespace

ProcessStatus& MachineProcesses()
{
    static Machine machine;
    return machine;
}

}  // namespace tools
