/*
 * Repaints the label at most once per clock slot from Show; a text held back waits for a later
 * Show or for Flush, which must follow the last one.
 */
#include "registryscan/PacedLabel.h"

#include "ui/Label.h"

namespace registryscan {

void PacedLabel::Show(const std::string& text)
{
    if (!label_)
        return;
    latest_ = text;
    // Ticks 90 to 119 all fall in slot 3.
    DWORD slot = ::GetTickCount() / kRepaintEveryMs;
    if (shownOnce_ && slot == shownInSlot_) {
        pending_ = true;
        return;
    }
    shownOnce_ = true;
    shownInSlot_ = slot;
    pending_ = false;
    label_->SetCaption(latest_);
}

void PacedLabel::Flush()
{
    if (!label_ || !pending_)
        return;
    pending_ = false;
    shownInSlot_ = ::GetTickCount() / kRepaintEveryMs;
    label_->SetCaption(latest_);
}

}  // namespace registryscan
