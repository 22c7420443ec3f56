// A thousand mouse moves over the main window's left menu, each one painted
// before the next: the moves go through the window's own message handling,
// and each repaints only the images whose picture changed. For comparison,
// the same moves with the whole window repainted after each.
#include <windows.h>

#include <cstdio>

#include "foundation/Tray.h"
#include "shell/windows/MainWindow.h"
#include "Timing.h"

using namespace shell;

namespace {

using bench::Milliseconds;

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Moves over the seven menu images and the space between them, in turns.
double Moves(FrmMainWindow& window, int count, bool wholeWindow)
{
    HWND surface = window.picmain.Hwnd() ? window.picmain.Hwnd() : window.Hwnd();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) {
        int image = i % kLeftMenuCount;
        int x = (kImages[image].left + 600) / 15;
        int y = (kImages[image].top + (i % 2 ? 270 : 600)) / 15;  // on the image, or just below it
        SendMessageA(surface, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        if (wholeWindow)
            InvalidateRect(window.Hwnd(), nullptr, FALSE);
        UpdateWindow(window.Hwnd());
        if (surface != window.Hwnd())
            UpdateWindow(surface);
    }
    QueryPerformanceCounter(&end);
    return Milliseconds(start, end);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    FrmMainWindow& window = frmmainwindow();
    window.Show();
    window.ImageOf(imgcleanrepair).UserClick();
    Pump();
    Moves(window, 100, false);  // warm up: bitmaps loaded once
    double changed = Moves(window, 1000, false);
    double whole = Moves(window, 1000, true);
    char text[256];
    std::snprintf(text, sizeof text,
                  "1000 hover moves over the left menu: %.1f ms (%.3f ms a move) repainting what changes; "
                  "%.1f ms (%.3f ms a move) repainting the whole window\n",
                  changed, changed / 1000, whole, whole / 1000);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (out && out != INVALID_HANDLE_VALUE)
        WriteFile(out, text, DWORD(strlen(text)), &written, nullptr);
    OutputDebugStringA(text);
    foundation::objTray->RemoveIcon(window.Hwnd());
    ExitProcess(0);
}
