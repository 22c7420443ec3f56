// The driver that tests install: it answers message boxes from a queue and
// records every box, counts the pumps and can act at the Nth one, and records
// shell executions instead of running them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Driver.h"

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
    ScriptedDriver() : scope_(*this) {}

    // Answers for the next boxes, in order; an unanswered box gets IDOK.
    void Answer(int button) { answers_.push_back(button); }

    // Runs `act` at the Nth pump from now (1 = the next one).
    void AtYield(int n, std::function<void()> act) { atYield_[yields_ + n].push_back(std::move(act)); }

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    const std::vector<RecordedShell>& ShellCalls() const { return shell_; }
    int Yields() const { return yields_; }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) override;
    void Yield() override;
    INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& folder, int show) override;

    INT_PTR shellResult = 42;

private:
    ui::ScopedDriver scope_;
    std::deque<int> answers_;
    std::vector<RecordedBox> boxes_;
    std::vector<RecordedShell> shell_;
    std::map<int, std::vector<std::function<void()>>> atYield_;
    int yields_ = 0;
};

}  // namespace support
