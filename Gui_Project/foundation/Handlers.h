// The handler styles that need no window: each runs a handler's work under
// its trap and deals with the first error in one fixed way. The styles that
// show a box (error box, picture rule) are in ui/ErrorBoxes.h.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"

namespace foundation {

// Runs `work`; at the first error runs `onError`, while the error is being
// caught (so CurrentError() tells it). Returns true when the work ran to its
// end. The handler styles here and in ui/ErrorBoxes.h are written with it.
template <typename Work, typename OnError>
bool Trapping(Work&& work, OnError&& onError)
{
    try {
        work();
        return true;
    } catch (...) {
        onError();
        return false;
    }
}

// Runs `work`; at the first error logs it with the caller's fixed text.
// Returns true when the work ran to its end. (The text is made a string only
// when an error is logged: scans run this for every item.)
template <typename Work>
bool LoggingErrors(std::string_view text, Work&& work)
{
    return Trapping(work, [&] { LogError(CurrentError(), std::string(text)); });
}

// Runs `work` and passes over any error in silence: used for a single
// statement of a handler that skips a failing step and goes on, and for
// handlers that ignore every error. Returns true when the work ran to its end.
template <typename Work>
bool IgnoringErrors(Work&& work)
{
    return Trapping(work, [] {});
}

}  // namespace foundation
