// A label that shows a fast stream of texts (every key, value or file a walk
// passes) without repainting for each: the latest text is kept and put on
// the label at most every 30 ms or so, and at the end of the walk.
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

    // Shows `text` now when the label was last repainted long enough ago,
    // else keeps it for the next repaint.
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
    DWORD shownAt_ = 0;
    bool shownOnce_ = false;
};

}  // namespace registryscan
