// A timer: while enabled with an interval above 0 (and its window loaded),
// it raises Tick every Interval milliseconds through the driver.
#pragma once

#include "ui/Control.h"
#include "ui/Driver.h"

namespace ui {

class Timer : public Control, public TimerClient {
public:
    Timer(Container* parent, std::string name, int interval, bool enabled = true);
    ~Timer() override;

    int Interval() const override { return interval_; }
    void SetInterval(int milliseconds);
    void SetEnabled(bool enabled) override;
    bool Running() const { return driver_ != nullptr; }

    Handler Tick;

    // Called by the driver when the interval has passed: raises Tick, whose
    // untrapped errors end in the error box (ui/SystemCallback.h).
    void Elapsed() override;
    // The driver this timer runs on is going away.
    void DriverGone() override { driver_ = nullptr; }

private:
    void Update();

    int interval_;
    Driver* driver_ = nullptr;  // the driver it was started on
};

}  // namespace ui
