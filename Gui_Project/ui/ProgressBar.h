// A progress bar: Value between Min and Max (0 and 100 unless set).
#pragma once

#include "ui/Control.h"

namespace ui {

class ProgressBar : public Control {
public:
    using Control::Control;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Value() const { return value_; }
    // A value outside Min..Max raises error 380 and keeps the old value.
    void SetValue(int value);

    void CreateHandle(HWND parent) override;

private:
    void Mirror();

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

}  // namespace ui
