#include "ui/PumpSlice.h"

#include "ui/Pump.h"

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
    DispatchWaiting();
    // The slice counts from the end of this dispatch: the work between two
    // dispatches is a whole slice, however long the handlers and the
    // painting took.
    pumped_ = true;
    pumpedAt_ = clock_();
}

}  // namespace ui
