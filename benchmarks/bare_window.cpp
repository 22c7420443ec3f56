// The yardstick for the start-up benchmark: the least a Win32 program does
// to show one borderless window of the main window's size with its
// background picture.
#include <windows.h>

#include "resources/Pictures.h"

namespace {

// Loaded before the window exists, since Proc draws from it, and deleted once the message loop has
// ended.
HBITMAP background;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, background);
        BitBlt(dc, 0, 0, 702, 452, memory, 0, 0, SRCCOPY);
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(memory, old);
        DeleteDC(memory);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    background = LoadBitmapA(instance, MAKEINTRESOURCEA(pictures::kMainBackground));
    // The class has no background brush, so nothing is erased before the picture covers the whole
    // client area.
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "BareWindow";
    RegisterClassA(&wc);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area: one of 1920 by 1040 at 0,0 puts the window at 609,294.
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "BareWindow", "", WS_POPUP,
                                  work.left + (work.right - work.left - 702) / 2,
                                  work.top + (work.bottom - work.top - 452) / 2, 702, 452, nullptr, nullptr,
                                  instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG msg;
    // Ends on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(background);
    return 0;
}
