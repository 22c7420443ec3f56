/*
 * Starts a program and keeps its process handle until the object goes, and finds top-level windows
 * by enumerating them. Find makes one EnumWindows pass, in which Visit tests each window against
 * the Search it is handed and records the matches there. WaitForWindow repeats such passes until
 * one finds a window or the time runs out; CountWindows takes the count of a single pass.
 */
#include "support/Processes.h"

#include <stdexcept>
#include <vector>

#include "support/Files.h"

namespace support {

std::string BuiltProgram(const std::string& linuxPath)
{
    return WindowsPath(linuxPath);
}

StartedProcess::StartedProcess(const std::string& program, const std::string& arguments)
{
    // The quotes keep a program path with spaces in one piece; the arguments go in as given, so
    // the caller quotes those that need it.
    std::string commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw std::runtime_error("cannot start " + program);
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
}

StartedProcess::~StartedProcess()
{
    // TerminateProcess returns before the process is gone, so up to five seconds are allowed for
    // its end. A process that ended by itself keeps its own exit code.
    if (ExitCode() == STILL_ACTIVE) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

bool StartedProcess::WaitForExit(DWORD milliseconds)
{
    return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

DWORD StartedProcess::ExitCode() const
{
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

namespace {

struct Search {
    std::string className, caption;
    DWORD processId;
    bool visibleOnly;
    HWND found = nullptr;
    int count = 0;
};

BOOL CALLBACK Visit(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<Search*>(param);
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((!search.className.empty() && search.className != className) || (search.processId && owner != search.processId) ||
        (search.visibleOnly && !IsWindowVisible(window)))
        return TRUE;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (!search.caption.empty() && search.caption != caption)
        return TRUE;
    ++search.count;
    if (!search.found)
        search.found = window;
    // The enumeration goes on after a match so that count takes in later ones, while found keeps
    // the first.
    return TRUE;
}

Search Find(const std::string& className, const std::string& caption, DWORD processId, bool visibleOnly)
{
    Search search{className, caption, processId, visibleOnly};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search;
}

}  // namespace

HWND WaitForWindow(const std::string& className, const std::string& caption, DWORD processId, DWORD milliseconds)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = Find(className, caption, processId, true).found)
            return window;
        // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it is
        // 32. A search comes before this test, so even a wait of 0 looks once.
        if (GetTickCount() - start > milliseconds)
            return nullptr;
        Sleep(20);
    }
}

int CountWindows(const std::string& className, DWORD processId)
{
    return Find(className, "", processId, true).count;
}

}  // namespace support
