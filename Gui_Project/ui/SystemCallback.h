// Where the system calls back into the program's handlers: a window
// procedure, a timer, a list of dropped files. No error may leave a handler
// there: it would unwind through the system's dispatch into whatever pumped
// (a scan's Yield, a modal loop) and end that under the wrong name. A
// handler traps its errors in its own style (foundation/Handlers.h,
// ui/ErrorBoxes.h); an error it leaves untrapped ends here, in the error
// box, and the program goes on.
#pragma once

#include "ui/ErrorBoxes.h"

namespace ui {

// Runs `work`, which calls handlers for the system; returns true when it
// ran to its end.
template <typename Work>
bool CalledBySystem(Work&& work)
{
    return ShowingErrorBox(work);
}

}  // namespace ui
