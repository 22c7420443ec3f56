#include "registryscan/PacedLabel.h"

#include "ui/Label.h"

namespace registryscan {

void PacedLabel::Show(const std::string& text)
{
    if (!label_)
        return;
    latest_ = text;
    DWORD now = ::GetTickCount();
    if (shownOnce_ && now - shownAt_ < kRepaintEveryMs) {
        pending_ = true;
        return;
    }
    shownOnce_ = true;
    shownAt_ = now;
    pending_ = false;
    label_->SetCaption(latest_);
}

void PacedLabel::Flush()
{
    if (!label_ || !pending_)
        return;
    pending_ = false;
    shownAt_ = ::GetTickCount();
    label_->SetCaption(latest_);
}

}  // namespace registryscan
