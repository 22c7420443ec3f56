// Where brindoll.exe's start-up goes, in one process: the main window made,
// loaded and shown as Main shows it, then painted, then the messages waiting
// then handled (the tray icon comes there); each step timed, with a profile
// of the system calls made from the start to the first paint and after it. The
// time before the program's own code runs (the loader, the runtime's start)
// is the process's age when WinMain begins. Prints to the console; run it
// through scripts/benchmark.sh window.
#include <windows.h>

#include <cstdio>

#include "ApiProfile.h"
#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "shell/windows/MainWindow.h"
#include "Timing.h"

namespace {

using bench::Milliseconds;

// Milliseconds since the process was created.
double ProcessAge()
{
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER a{{created.dwLowDateTime, created.dwHighDateTime}};
    ULARGE_INTEGER b{{now.dwLowDateTime, now.dwHighDateTime}};
    return double(b.QuadPart - a.QuadPart) / 10000.0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    double beforeMain = ProcessAge();
    std::FILE* out = stdout;
    bench::ApiProfile calls;
    LARGE_INTEGER start, made, reset, shown, painted, tray;
    QueryPerformanceCounter(&start);
    shell::FrmMainWindow& window = shell::frmmainwindow();
    QueryPerformanceCounter(&made);
    foundation::ResetRegistrySettings();
    QueryPerformanceCounter(&reset);
    window.Show();
    QueryPerformanceCounter(&shown);
    UpdateWindow(window.Hwnd());
    QueryPerformanceCounter(&painted);
    calls.Print(out, "start-up from WinMain to the first paint", 15);
    // What the message loop then does first: the tray icon.
    calls.Reset();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    QueryPerformanceCounter(&tray);
    std::fprintf(out, "start-up in one process: %.1f ms before WinMain; window made %.1f ms, settings reset %.1f ms, "
                      "loaded and shown %.1f ms, painted %.1f ms; then the messages waiting (the tray icon) %.1f ms\n",
                 beforeMain, Milliseconds(start, made), Milliseconds(made, reset), Milliseconds(reset, shown),
                 Milliseconds(shown, painted), Milliseconds(painted, tray));
    calls.Print(out, "the messages waiting after the first paint", 5);
    std::fflush(out);
    foundation::objTray->RemoveIcon(window.Hwnd());
    ExitProcess(0);
}
