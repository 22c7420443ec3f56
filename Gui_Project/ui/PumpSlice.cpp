#include "ui/PumpSlice.h"

namespace ui {

ULONGLONG PumpSlice::CounterMilliseconds()
{
    static const LONGLONG ticksPerMs = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart >= 1000 ? frequency.QuadPart / 1000 : 1;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<ULONGLONG>(now.QuadPart / ticksPerMs);
}

void PumpSlice::Pump()
{
    if (pumped_ && clock_() - pumpedAt_ < kSliceMs)
        return;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // The slice counts from the end of this dispatch: the work between two
    // dispatches is a whole slice, however long the handlers and the
    // painting took.
    pumped_ = true;
    pumpedAt_ = clock_();
}

}  // namespace ui
