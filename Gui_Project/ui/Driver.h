// The one seam through which every blocking or outside-facing act goes:
// message boxes, the pump, modal shows, file dialogs, timers and shell
// execution. The program runs on the real driver (Win32); tests install a
// scripted one (tests/support/ScriptedDriver.h).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

// The names the system gives these acts are macros of the Windows headers.
#undef Yield
#undef MessageBox
#undef ShellExecute

namespace ui {

class Driver {
public:
    virtual ~Driver() = default;

    // A modal message box; returns the button pressed (IDOK, IDYES, ...).
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) = 0;

    // Hands control to the message loop: pending messages are dispatched.
    virtual void Yield() = 0;

    // ShellExecuteA; returns its result (greater than 32 on success).
    virtual INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& folder, int show) = 0;
};

// The driver in use: the real one unless a test installed another.
Driver& CurrentDriver();

// Installs a driver for as long as it lives (tests).
class ScopedDriver {
public:
    explicit ScopedDriver(Driver& driver);
    ~ScopedDriver();
    ScopedDriver(const ScopedDriver&) = delete;
    ScopedDriver& operator=(const ScopedDriver&) = delete;

private:
    Driver* previous_;
};

// Shorthands over the current driver.
int MsgBox(const std::string& text, UINT style, const std::string& caption, HWND owner = nullptr);
void Yield();

}  // namespace ui
