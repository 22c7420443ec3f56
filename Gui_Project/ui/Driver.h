// The one seam through which every blocking or outside-facing act goes:
// message boxes, the pump, modal shows, file dialogs, timers and shell
// execution. The program runs on the real driver (Win32); tests install a
// scripted one (tests/support/ScriptedDriver.h).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

// The names the system gives these acts are macros of the Windows headers.
#undef Yield
#undef MessageBox
#undef ShellExecute

namespace ui {

class Form;
class Menu;

// A running timer as the driver sees it (ui::Timer is one): its interval,
// what to call each time it has passed, and word that the driver is gone.
class TimerClient {
public:
    virtual int Interval() const = 0;
    virtual void Elapsed() = 0;
    virtual void DriverGone() = 0;

protected:
    ~TimerClient() = default;
};

// What an open-file dialog is asked for (see CommonDialog).
struct OpenFileRequest {
    std::string title;
    std::string filter;     // "All Files|*.*"
    std::string initialDir;
    std::string fileName;   // proposed name
    DWORD flags = 0;        // OFN_...
    int maxFileSize = 260;  // characters of the file-name buffer
};

class Driver {
public:
    virtual ~Driver() = default;

    // A modal message box; returns the button pressed (IDOK, IDYES, ...).
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) = 0;

    // Hands control to the message loop: pending messages are dispatched.
    // Loops call it after every item. The real driver dispatches only when
    // a slice of 10 ms has passed since its last dispatch and otherwise
    // returns at once (ui/PumpSlice.h); the scripted driver counts every
    // call.
    virtual void Yield() = 0;

    // ShellExecuteA; returns its result (greater than 32 on success).
    virtual INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& folder, int show) = 0;

    // Whether windows get real window handles (the scripted driver keeps
    // them in their state only, unless a test asks for real ones).
    virtual bool ShowsWindows() = 0;

    // Runs a window shown modally while `shown` says it still is (until it
    // is hidden or unloaded); the form has already been shown and its
    // owners disabled.
    virtual void ShowModal(Form& form, const std::function<bool()>& shown) = 0;

    // The open-file dialog: the file name as the dialog returns it (with
    // multiple selection, the folder and the names separated by NUL), or
    // nothing when the user cancels. A name the ANSI code page cannot hold
    // exactly comes by its short form, or with "?" for each character it
    // lacks when it has none (foundation::HeldOrShownPath), so that such a
    // path names the very file chosen or none.
    virtual std::optional<std::string> OpenFile(HWND owner, const OpenFileRequest& request) = 0;

    // Starts or stops a running timer (its interval and handler are the
    // timer's); a timer is started at most once until stopped.
    virtual void StartTimer(TimerClient& timer) = 0;
    virtual void StopTimer(TimerClient& timer) = 0;

    // Pops up `menu`'s items at the mouse position and returns the item
    // chosen, or null.
    virtual Menu* PopupMenu(HWND owner, Menu& menu) = 0;

    // Drags a window by its caption: release the mouse capture, then a
    // non-client left-button-down on the caption. `window` is null for a
    // window kept in its state only.
    virtual void DragWindow(HWND window) = 0;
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
