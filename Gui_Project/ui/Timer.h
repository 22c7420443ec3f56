// A timer: while enabled with an interval above 0 (and its window loaded),
// it raises Tick every Interval milliseconds through the driver.
#pragma once

#include "ui/Control.h"

namespace ui {

class Driver;

class Timer : public Control {
public:
    Timer(Container* parent, std::string name, int interval, bool enabled = true);
    ~Timer() override;

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    void SetEnabled(bool enabled) override;
    bool Running() const { return driver_ != nullptr; }

    Handler Tick;

    // Called by the driver when the interval has passed.
    void Elapsed();
    // The driver this timer runs on is going away.
    void DriverGone() { driver_ = nullptr; }

private:
    void Update();

    int interval_;
    Driver* driver_ = nullptr;  // the driver it was started on
};

}  // namespace ui
