/*
 * Runs on the driver that was current when it started and keeps that pointer until it stops, so
 * driver_ also serves as the running flag.
 */
#include "ui/Timer.h"

#include "ui/SystemCallback.h"

namespace ui {

Timer::Timer(Container* parent, std::string name, int interval, bool enabled)
    : Control(parent, std::move(name)), interval_(interval)
{
    SetVisible(false);
    Control::SetEnabled(enabled);
    Update();
}

Timer::~Timer()
{
    if (driver_)
        driver_->StopTimer(*this);
}

void Timer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    // Clearing driver_ makes Update start the timer afresh with the new interval; otherwise it
    // would count as already running.
    if (driver_) {
        driver_->StopTimer(*this);
        driver_ = nullptr;
    }
    interval_ = milliseconds;
    Update();
}

void Timer::SetEnabled(bool enabled)
{
    Control::SetEnabled(enabled);
    Update();
}

void Timer::Update()
{
    bool run = Enabled() && interval_ > 0;
    if (run && !driver_) {
        driver_ = &CurrentDriver();
        driver_->StartTimer(*this);
    } else if (!run && driver_) {
        driver_->StopTimer(*this);
        driver_ = nullptr;
    }
}

void Timer::Elapsed()
{
    // While the window is not loaded the tick is dropped, though the timer itself keeps running.
    if (!Enabled() || interval_ <= 0 || !WindowLoaded())
        return;
    CalledBySystem([&] { Fire(Tick); });
}

}  // namespace ui
