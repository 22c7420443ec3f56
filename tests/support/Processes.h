// Starting a built program of this project from a test, and finding its
// top-level windows (a message box included) while it runs.
//
//     support::StartedProcess app(support::BuiltProgram(BRINDOLL_EXE));
//     HWND box = support::WaitForWindow("#32770", "Vennacor Brindoll", app.Id());
//
// The test's CMakeLists.txt passes the program's build path in, e.g.
//     target_compile_definitions(test_x PRIVATE BRINDOLL_EXE="$<TARGET_FILE:brindoll>")
//     add_dependencies(test_x brindoll)
// A program still running when the object goes is ended (by its handle).
#pragma once

#include <windows.h>

#include <string>

namespace support {

// The Windows path of a file of the build tree, given by its Linux path.
std::string BuiltProgram(const std::string& linuxPath);

class StartedProcess {
public:
    explicit StartedProcess(const std::string& program, const std::string& arguments = {});
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    DWORD Id() const { return id_; }
    // Waits up to `milliseconds` for the process to end; true when it did.
    bool WaitForExit(DWORD milliseconds);
    // The exit code, or STILL_ACTIVE.
    DWORD ExitCode() const;

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// The first visible top-level window of `className` (empty: any) whose caption is
// `caption` (empty: any) and that belongs to the process `processId` (0: any
// process), waiting up to `milliseconds` for it; null when none came. A
// window counts once it is visible, so a dialog box has its texts by then.
HWND WaitForWindow(const std::string& className, const std::string& caption, DWORD processId,
                   DWORD milliseconds = 20000);

// The visible top-level windows of `className` (empty: any) that belong to
// `processId`.
int CountWindows(const std::string& className, DWORD processId);

}  // namespace support
