/*
 * Counts steps on from the bar's starting value and moves the bar only now and then; Flush must
 * follow the last Step to show the rest.
 */
#include "registryscan/PacedProgress.h"

#include "ui/ProgressBar.h"

namespace registryscan {

PacedProgress::PacedProgress(ui::ProgressBar& bar) : bar_(bar), value_(bar.Value()) {}

void PacedProgress::Step()
{
    ++value_;
    DWORD now = ::GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0.
    if (shownOnce_ && now - shownAt_ < kRepaintEveryMs) {
        pending_ = true;
        return;
    }
    shownOnce_ = true;
    shownAt_ = now;
    pending_ = false;
    bar_.SetValue(value_);
}

void PacedProgress::Flush()
{
    if (!pending_)
        return;
    pending_ = false;
    shownAt_ = ::GetTickCount();
    bar_.SetValue(value_);
}

}  // namespace registryscan
