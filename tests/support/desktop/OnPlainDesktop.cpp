// Runs a test program on the plain desktop (PlainDesktop.h), with this
// program's output, and ends with its exit code:
//     on_plain_desktop.exe /path/to/test_x.exe --gtest_filter=...
// The program's path may be a Linux path (CTest's), taken on Wine's Z:.
#include <windows.h>

#include <cstdio>
#include <string>

#include "PlainDesktop.h"

namespace {

std::string WindowsPath(std::string path)
{
    if (path.empty() || path[0] != '/')
        return path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: on_plain_desktop <program> [arguments]\n");
        return 2;
    }
    std::string command = "\"" + WindowsPath(argv[1]) + "\"";
    for (int i = 2; i < argc; ++i)
        command += std::string(" \"") + argv[i] + "\"";
    std::string desktop = kPlainDesktop;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "on_plain_desktop: cannot start %s (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
