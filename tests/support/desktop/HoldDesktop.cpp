// Holds the Wine desktops of a test run open until the run stops it.
//
// With no program attached, Wine's desktop process quits a moment after the
// last test that used it. A test that starts just then can fail to attach to
// the closing desktop, and a test that starts after starts a fresh desktop
// process, which inherits that test's output pipe and keeps it open (CTest
// then waits for it until the test's timeout). Attached from the start, this
// program keeps one desktop, started with no pipe of any test, for the run:
// the prefix's own and, through a copy of itself started there, the plain
// one (PlainDesktop.h).
//
// Its argument names a file it makes once both are attached, so that the
// run starts its first test only then. The copy is started with "--plain"
// and the name of a file of its own.
#include <windows.h>

#include <fstream>
#include <string>

#include "PlainDesktop.h"

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Starts a copy of this program on the plain desktop, which makes `ready`
// once it holds it; true when it did within a few seconds.
bool HoldPlainDesktop(const std::string& ready)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" --plain \"" + ready + "\"";
    std::string desktop = kPlainDesktop;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int i = 0; i < 200 && !Exists(ready); ++i)
        Sleep(50);
    return Exists(ready);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!::IsWindow(::GetDesktopWindow()))
        return 1;
    bool plain = argc > 2 && std::string(argv[1]) == "--plain";
    if (!plain && argc > 1 && !HoldPlainDesktop(std::string(argv[1]) + ".plain"))
        return 1;
    if (argc > 1)
        std::ofstream(argv[plain ? 2 : 1]) << "attached\n";
    ::Sleep(INFINITE);
    return 0;
}
