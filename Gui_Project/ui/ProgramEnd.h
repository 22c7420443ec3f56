// Ending the program at once: the tray's "Exit", Yes to the exit question and
// a completed live update all end here. The main window's tray icon goes
// first (MakeMainWindow); then the process ends without any window's closing
// code.
#pragma once

namespace ui {

void EndProgramNow();

// For tests: while it lives, EndProgramNow removes the tray icon as ever but
// only counts the ending instead of ending the process.
class ScopedProgramEnd {
public:
    ScopedProgramEnd();
    ~ScopedProgramEnd();
    ScopedProgramEnd(const ScopedProgramEnd&) = delete;
    ScopedProgramEnd& operator=(const ScopedProgramEnd&) = delete;

    int Endings() const { return endings_; }

private:
    friend void EndProgramNow();
    ScopedProgramEnd* previous_;
    int endings_ = 0;
};

}  // namespace ui
