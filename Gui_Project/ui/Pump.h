// The one step every message loop of the program takes (the main loop, the
// pump of Yield, a modal window's loop): a key that moves the focus among
// the controls of the active window (Tab, Shift+Tab) is handled as a dialog
// box handles it; every other message is translated and dispatched.
#pragma once

#include <windows.h>

namespace ui {

// Passes one message taken from the queue to its window.
void DispatchQueued(MSG& msg);

// Dispatches every message now waiting. A quit message ends it and is put
// back, for the outermost loop to end on; returns false then.
bool DispatchWaiting();

}  // namespace ui
