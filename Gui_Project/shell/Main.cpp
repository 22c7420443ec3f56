#include "shell/Main.h"

#include <windows.h>

#include <algorithm>

#include "foundation/Handles.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "foundation/Tray.h"
#include "resources/Pictures.h"
#include "ui/Driver.h"

namespace shell {
namespace {

using foundation::App;
using foundation::objTray;

// A copy counts as running when it was started from the same program file:
// the mutex is named after the program's full path.
foundation::KernelHandle ClaimSingleCopy(bool& alreadyRunning)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    foundation::KernelHandle mutex(CreateMutexA(nullptr, FALSE, ("Local\\" + App().ProductName + " " + name).c_str()));
    alreadyRunning = GetLastError() == ERROR_ALREADY_EXISTS;
    return mutex;
}

// Until the main window exists, this stands in for it: the smallest window
// that can own the tray icon. It takes the main window's caption and icon,
// adds the tray icon on creation and removes it before the program ends.
constexpr char kStandInClass[] = "BrindollMainWindow";

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto trayMessage = foundation::TrayMouseMessage(message, lParam)) {
        if (*trayMessage == foundation::kTrayLeftDoubleClick) {
            ShowWindow(window, SW_RESTORE);
            SetForegroundWindow(window);
        }
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        objTray->ShowIcon(window);
        objTray->ChangeToolTip(window, NameAndVersion(App()));
        return 0;
    case WM_CLOSE:
        objTray->RemoveIcon(window);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND ShowStandInMainWindow()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_BRINDOLL));
    if (!icon)
        icon = LoadIconA(nullptr, IDI_APPLICATION);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = StandInProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(189, 56, 0));
    windowClass.lpszClassName = kStandInClass;
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, kStandInClass, App().Title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (window)
        ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

int MessageLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace

int Main()
{
    bool alreadyRunning = false;
    foundation::KernelHandle singleCopy = ClaimSingleCopy(alreadyRunning);
    if (alreadyRunning) {
        ui::MsgBox(NameAndVersion(App()) + " is already running.", MB_OK | MB_ICONINFORMATION, App().Title);
        return 0;
    }
    foundation::ResetRegistrySettings();
    if (!ShowStandInMainWindow())
        return 1;
    return MessageLoop();
}

}  // namespace shell
