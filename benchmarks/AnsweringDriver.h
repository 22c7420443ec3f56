// The program's own driver for the benchmarks that run windows: everything
// goes to the real one, but every message box is answered at once with OK and
// its text kept.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/Driver.h"
#include "ui/Form.h"

namespace bench {

class AnsweringDriver : public ui::Driver {
public:
    AnsweringDriver() : real_(ui::CurrentDriver()), scope_(*this) {}

    int MessageBox(HWND, const std::string& text, const std::string&, UINT) override
    {
        lastBox = text;
        return IDOK;
    }
    void Yield() override { real_.Yield(); }
    INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file, const std::string& parameters,
                         const std::string& folder, int show) override
    {
        return real_.ShellExecute(owner, verb, file, parameters, folder, show);
    }
    bool ShowsWindows() override { return true; }
    void ShowModal(ui::Form& form, const std::function<bool()>& shown) override { real_.ShowModal(form, shown); }
    std::optional<std::string> OpenFile(HWND owner, const ui::OpenFileRequest& request) override
    {
        return real_.OpenFile(owner, request);
    }
    void StartTimer(ui::TimerClient& timer) override { real_.StartTimer(timer); }
    void StopTimer(ui::TimerClient& timer) override { real_.StopTimer(timer); }
    ui::Menu* PopupMenu(HWND owner, ui::Menu& menu) override { return real_.PopupMenu(owner, menu); }
    void DragWindow(HWND window) override { real_.DragWindow(window); }

    std::string lastBox;

private:
    ui::Driver& real_;
    ui::ScopedDriver scope_;
};

}  // namespace bench
