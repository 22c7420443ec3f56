/*
 * Keeps the range and value in fields that work without a window, and copies them to the native
 * bar whenever one exists.
 */
#include "ui/ProgressBar.h"

#include <commctrl.h>

#include "foundation/Error.h"
#include "ui/CommonControls.h"

namespace ui {

void ProgressBar::SetRange(int min, int max)
{
    if (min >= max)
        foundation::Raise(380, "Invalid property value");
    min_ = min;
    max_ = max;
    // The value is pulled into the new range: 80 under a new range of 0 to 50 becomes 50.
    if (value_ < min_)
        value_ = min_;
    if (value_ > max_)
        value_ = max_;
    Mirror();
}

void ProgressBar::SetValue(int value)
{
    if (value < min_ || value > max_)
        foundation::Raise(380, "Invalid property value");
    value_ = value;
    Mirror();
}

void ProgressBar::CreateHandle(HWND parent)
{
    DestroyHandle();
    SetHwnd(CreateChild(*this, parent, PROGRESS_CLASSA, 0));
    // The new bar has to be given the range and value set before it existed.
    Mirror();
}

void ProgressBar::Mirror()
{
    if (!Hwnd())
        return;
    ::SendMessageA(Hwnd(), PBM_SETRANGE32, min_, max_);
    ::SendMessageA(Hwnd(), PBM_SETPOS, value_, 0);
}

}  // namespace ui
