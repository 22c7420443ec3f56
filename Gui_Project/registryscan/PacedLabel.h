// A label that shows a fast stream of texts (every key, value or file a walk
// passes) without repainting for each: the latest text is kept and put on
// the label once in every 30 ms of the clock, and at the end of the walk.
// The 30 ms are the same for every paced label, so two labels of one window
// that both change all the time are repainted together, in one paint.
#pragma once

#include <windows.h>

#include <string>

namespace ui {
class Label;
}

namespace registryscan {

class PacedLabel {
public:
    explicit PacedLabel(ui::Label* label) : label_(label) {}

    // Shows `text` now unless the label was repainted in the clock's
    // current 30 ms; else keeps it for the next repaint.
    void Show(const std::string& text);
    // Puts the latest text on the label.
    void Flush();
    // The text last handed in (what the label shows once flushed).
    const std::string& Latest() const { return latest_; }

    static constexpr DWORD kRepaintEveryMs = 30;

private:
    ui::Label* label_;
    std::string latest_;
    bool pending_ = false;
    DWORD shownInSlot_ = 0;  // the clock's 30 ms slot of the last repaint
    bool shownOnce_ = false;
};

}  // namespace registryscan
