// The real driver's pump, paced by time. Long loops hand control to the
// message queue after every item, but under Wine a single look at the queue
// is a round trip to the Wine server (about 50 us, as dear as a registry
// read). So the pump reads a cheap clock first and dispatches the queue only
// when a slice (10 ms) has passed since it last did; otherwise it returns at
// once. A click, a timer or a repaint thus waits at most one slice, which no
// user can tell apart from "after every item".
//
// The clock is the performance counter (under Wine a tenth of a microsecond
// a read, no server call). The tick count is cheaper still but under Wine
// moves in steps of 16 ms and more, which would stretch the slice.
#pragma once

#include <windows.h>

#include <functional>

namespace ui {

class PumpSlice {
public:
    // Milliseconds from any fixed point, never going back.
    using Clock = std::function<ULONGLONG()>;

    static constexpr ULONGLONG kSliceMs = 10;

    // The performance counter in milliseconds.
    static ULONGLONG CounterMilliseconds();

    explicit PumpSlice(Clock clock = &CounterMilliseconds) : clock_(std::move(clock)) {}

    // Dispatches every queued message when a slice has passed since the
    // last dispatch ended (the first call always dispatches); else does
    // nothing.
    // A quit message ends the dispatch and stays posted for the loop that
    // waits for it.
    void Pump();

    // A new clock; the next call dispatches.
    void SetClock(Clock clock)
    {
        clock_ = std::move(clock);
        pumped_ = false;
    }

private:
    Clock clock_;
    ULONGLONG pumpedAt_ = 0;
    bool pumped_ = false;
};

// The real driver's slice, whose clock a test may replace (ScopedPumpClock).
PumpSlice& RealPumpSlice();

// Gives the real driver's pump another clock for as long as it lives
// (tests: a clock they move by hand, so no test has to wait).
class ScopedPumpClock {
public:
    explicit ScopedPumpClock(PumpSlice::Clock clock) { RealPumpSlice().SetClock(std::move(clock)); }
    ~ScopedPumpClock() { RealPumpSlice().SetClock(&PumpSlice::CounterMilliseconds); }
    ScopedPumpClock(const ScopedPumpClock&) = delete;
    ScopedPumpClock& operator=(const ScopedPumpClock&) = delete;
};

}  // namespace ui
