// Many rows at once, from a file, the registry or a walk. While a BulkFill
// of a list lives, the list keeps what is added in its own state (reading it
// works as ever) and its window gets none of it; when the last BulkFill of
// the list ends, its window gets the rows added in one go, with its drawing
// held, and is drawn once. Under Wine a list view inserting a row redraws its
// scroll bar (tens of milliseconds a row): filled this way, a list of
// thousands of rows costs what the rows do.
//
//     ui::BulkFill filling(lvwBackups);
//     for (const ListedBackup& backup : backups)
//         lvwBackups.AddRow({backup.name, backup.time, backup.path});
//
// RedrawHeld is the same for a window handle alone: WM_SETREDRAW off while
// it lives, then on, and the window drawn again once. A window is held when
// it is visible itself, even on a window not yet shown (a list filled while
// its window loads): a list that is not held updates its scroll bar and
// invalidates itself at every row, drawn or not. One hidden itself is not:
// turning drawing back on makes a window visible (the default handling sets
// its WS_VISIBLE).
#pragma once

#include <windows.h>

#include "ui/Control.h"

namespace ui {

class BulkFill {
public:
    explicit BulkFill(Control& list) : list_(list) { list_.BeginFill(); }
    ~BulkFill() { list_.EndFill(); }
    BulkFill(const BulkFill&) = delete;
    BulkFill& operator=(const BulkFill&) = delete;

private:
    Control& list_;
};

class RedrawHeld {
public:
    // Holds nothing for a null window, one without WS_VISIBLE of its own, or
    // when `hold` is false.
    explicit RedrawHeld(HWND window, bool hold = true)
        : window_(hold && window && (::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) ? window : nullptr)
    {
        if (window_)
            ::SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    }
    ~RedrawHeld()
    {
        if (!window_)
            return;
        ::SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(window_, nullptr, TRUE);
    }
    RedrawHeld(const RedrawHeld&) = delete;
    RedrawHeld& operator=(const RedrawHeld&) = delete;

private:
    HWND window_;
};

}  // namespace ui
