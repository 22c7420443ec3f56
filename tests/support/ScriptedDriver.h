// The driver that tests install: it answers message boxes from a queue and
// records every box, counts the pumps and can act at the Nth one, records
// shell executions instead of running them, runs a test's script when a
// window is shown modally, answers open-file dialogs from a queue and fires
// timers on demand. Windows keep their state only, unless the test asks
// for real ones (realWindows).
//
// When it goes, every window is discarded, so each test starts afresh.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Timer.h"

namespace support {

struct RecordedBox {
    std::string text;
    std::string caption;
    UINT style;
    UINT Icon() const { return style & MB_ICONMASK; }
    UINT Buttons() const { return style & MB_TYPEMASK; }
};

struct RecordedShell {
    std::string verb, file, parameters, folder;
    int show;
};

class ScriptedDriver : public ui::Driver {
public:
    ScriptedDriver() : replaced_(ui::CurrentDriver()), scope_(*this) {}
    ~ScriptedDriver() override;

    // Answers for the next boxes, in order; an unanswered box gets IDOK.
    void Answer(int button) { answers_.push_back({button, nullptr}); }
    // The same, after `meanwhile` has run while the box is up (pumping, say,
    // as the box's own message loop does while the user reads it).
    void Answer(int button, std::function<void()> meanwhile) { answers_.push_back({button, std::move(meanwhile)}); }
    // Runs `act` when the next box is shown (in order), before it is
    // answered: what the user sees behind it.
    void OnBox(std::function<void(const RecordedBox&)> act) { boxScripts_.push_back(std::move(act)); }

    // Runs `act` at the Nth pump from now (1 = the next one).
    void AtYield(int n, std::function<void()> act) { atYield_[yields_ + n].push_back(std::move(act)); }

    // The script run when the next window is shown modally (in order); it
    // gets the window. The modal show returns when the script ends. A modal
    // show without a script is recorded and returns at once.
    void OnModal(std::function<void(ui::Form&)> script) { modalScripts_.push_back(std::move(script)); }

    // Answers for the next open-file dialogs: the files chosen (one: its
    // full path; several in one folder: the folder and the names, separated
    // by NUL, as the dialog gives them), or a cancel.
    void AnswerOpen(std::vector<std::string> paths);
    void CancelOpen() { openAnswers_.push_back({std::nullopt, {}}); }
    // The next open-file dialog is the real one, shown by the driver this
    // one replaced; the user types `path` (wide: it may hold characters the
    // code page lacks) into its name box and presses Open.
    void TypeInRealOpen(std::wstring path) { openAnswers_.push_back({std::nullopt, std::move(path)}); }

    // The item chosen from the next popped-up menus, by name ("" chooses
    // nothing); a menu popped up with none queued chooses nothing.
    void ChooseFromMenu(std::string item) { menuChoices_.push_back(std::move(item)); }
    // Names of the menus popped up, in order.
    const std::vector<std::string>& Popups() const { return popups_; }

    // Fires every running timer once, in the order they were started.
    void FireTimers();
    const std::vector<ui::TimerClient*>& RunningTimers() const { return timers_; }

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    const std::vector<RecordedShell>& ShellCalls() const { return shell_; }
    // Names of the windows shown modally, in order.
    const std::vector<std::string>& ModalShows() const { return modals_; }
    const std::vector<ui::OpenFileRequest>& OpenRequests() const { return openRequests_; }
    int Yields() const { return yields_; }
    int Drags() const { return drags_; }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) override;
    void Yield() override;
    INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& folder, int show) override;
    bool ShowsWindows() override { return realWindows; }
    void ShowModal(ui::Form& form, const std::function<bool()>& shown) override;
    std::optional<std::string> OpenFile(HWND owner, const ui::OpenFileRequest& request) override;
    void StartTimer(ui::TimerClient& timer) override;
    void StopTimer(ui::TimerClient& timer) override;
    ui::Menu* PopupMenu(HWND owner, ui::Menu& menu) override;
    void DragWindow(HWND window) override;

    INT_PTR shellResult = 42;
    // Windows loaded from now on get real window handles, and each pump
    // also dispatches the messages waiting for them.
    bool realWindows = false;

private:
    ui::Driver& replaced_;
    ui::ScopedDriver scope_;
    struct BoxAnswer {
        int button;
        std::function<void()> meanwhile;
    };
    std::deque<BoxAnswer> answers_;
    std::deque<std::function<void(const RecordedBox&)>> boxScripts_;
    std::vector<RecordedBox> boxes_;
    std::vector<RecordedShell> shell_;
    std::map<int, std::vector<std::function<void()>>> atYield_;
    int yields_ = 0;
    std::deque<std::function<void(ui::Form&)>> modalScripts_;
    std::vector<std::string> modals_;
    struct OpenAnswer {
        std::optional<std::string> chosen;
        std::wstring typed;  // not empty: typed into the real dialog
    };
    std::deque<OpenAnswer> openAnswers_;
    std::vector<ui::OpenFileRequest> openRequests_;
    std::vector<ui::TimerClient*> timers_;
    int drags_ = 0;
    std::deque<std::string> menuChoices_;
    std::vector<std::string> popups_;
};

}  // namespace support
