#include "support/ScriptedDriver.h"

#include <dlgs.h>

#include <algorithm>
#include <thread>

#include "support/Processes.h"

#include "ui/Pump.h"

namespace support {

ScriptedDriver::~ScriptedDriver()
{
    ui::DiscardAllForms();
    for (ui::TimerClient* timer : timers_)
        timer->DriverGone();
}

int ScriptedDriver::MessageBox(HWND, const std::string& text, const std::string& caption, UINT style)
{
    boxes_.push_back({text, caption, style});
    if (!boxScripts_.empty()) {
        auto act = std::move(boxScripts_.front());
        boxScripts_.pop_front();
        RecordedBox shown = boxes_.back();
        act(shown);
    }
    if (answers_.empty())
        return IDOK;
    BoxAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    if (answer.meanwhile)
        answer.meanwhile();
    return answer.button;
}

void ScriptedDriver::Yield()
{
    ++yields_;
    // Real windows still get their messages (painting, the mouse).
    if (realWindows)
        ui::DispatchWaiting();
    auto due = atYield_.find(yields_);
    if (due == atYield_.end())
        return;
    auto acts = std::move(due->second);
    atYield_.erase(due);
    for (auto& act : acts)
        act();
}

INT_PTR ScriptedDriver::ShellExecute(HWND, const std::string& verb, const std::string& file,
                                     const std::string& parameters, const std::string& folder, int show)
{
    shell_.push_back({verb, file, parameters, folder, show});
    return shellResult;
}

void ScriptedDriver::ShowModal(ui::Form& form, const std::function<bool()>&)
{
    modals_.push_back(form.Name());
    if (modalScripts_.empty())
        return;
    auto script = std::move(modalScripts_.front());
    modalScripts_.pop_front();
    script(form);
}

void ScriptedDriver::AnswerOpen(std::vector<std::string> paths)
{
    std::string answer;
    if (paths.size() == 1) {
        answer = paths[0];
    } else if (!paths.empty()) {
        std::string folder = paths[0].substr(0, paths[0].rfind('\\'));
        answer = folder;
        for (const auto& path : paths)
            answer += '\0' + path.substr(path.rfind('\\') + 1);
    }
    openAnswers_.push_back({answer, {}});
}

std::optional<std::string> ScriptedDriver::OpenFile(HWND owner, const ui::OpenFileRequest& request)
{
    openRequests_.push_back(request);
    if (openAnswers_.empty())
        return std::nullopt;
    OpenAnswer answer = openAnswers_.front();
    openAnswers_.pop_front();
    if (answer.typed.empty())
        return answer.chosen;
    // The user, meanwhile: the dialog's own loop runs on this thread.
    std::thread user([typed = answer.typed] {
        HWND dialog = WaitForWindow("#32770", "", GetCurrentProcessId());
        if (!dialog)
            return;
        // The name box: a combo box in the explorer-style dialog, an edit
        // box in the old one.
        for (int box : {cmb13, edt1})
            SetDlgItemTextW(dialog, box, typed.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    std::optional<std::string> chosen = replaced_.OpenFile(owner, request);
    user.join();
    return chosen;
}

void ScriptedDriver::FireTimers()
{
    auto running = timers_;
    for (ui::TimerClient* timer : running)
        if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end())  // not stopped by another
            timer->Elapsed();
}

void ScriptedDriver::StartTimer(ui::TimerClient& timer)
{
    timers_.push_back(&timer);
}

void ScriptedDriver::StopTimer(ui::TimerClient& timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

ui::Menu* ScriptedDriver::PopupMenu(HWND, ui::Menu& menu)
{
    popups_.push_back(menu.Name());
    if (menuChoices_.empty())
        return nullptr;
    std::string choice = std::move(menuChoices_.front());
    menuChoices_.pop_front();
    for (ui::Menu* item : menu.Items())
        if (item->Name() == choice)
            return item;
    return nullptr;
}

void ScriptedDriver::DragWindow(HWND)
{
    ++drags_;
}

}  // namespace support
