// A progress bar moved one step per row without repainting for each: under
// Wine a bar repaints at once on every position (a few milliseconds), so
// the count is kept and put on the bar at most every 30 ms or so, and at
// the end. The bar's value is exact once flushed.
#pragma once

#include <windows.h>

namespace ui {
class ProgressBar;
}

namespace registryscan {

class PacedProgress {
public:
    explicit PacedProgress(ui::ProgressBar& bar);

    // One step more; shown now when the bar was last moved long enough ago.
    void Step();
    // Puts the count on the bar.
    void Flush();
    int Value() const { return value_; }

    static constexpr DWORD kRepaintEveryMs = 30;

private:
    ui::ProgressBar& bar_;
    int value_;
    bool pending_ = false;
    DWORD shownAt_ = 0;
    bool shownOnce_ = false;
};

}  // namespace registryscan
