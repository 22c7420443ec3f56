#include "ui/Pump.h"

namespace ui {

void DispatchQueued(MSG& msg)
{
    // The focus moves only within the active window of this program; its
    // messages, once seen there, are dispatched by the dialog code itself.
    HWND active = ::GetActiveWindow();
    if (active && ::IsDialogMessageA(active, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

bool DispatchWaiting()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        DispatchQueued(msg);
    }
    return true;
}

}  // namespace ui
