#include "support/ScriptedDriver.h"

namespace support {

int ScriptedDriver::MessageBox(HWND, const std::string& text, const std::string& caption, UINT style)
{
    boxes_.push_back({text, caption, style});
    if (answers_.empty())
        return IDOK;
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedDriver::Yield()
{
    ++yields_;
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

}  // namespace support
