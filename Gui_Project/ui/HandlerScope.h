// Keeps a window alive while one of its handlers runs. A window unloaded
// by a handler that runs inside a pump below another of its own handlers is
// destroyed only when the outermost of them unwinds.
#pragma once

namespace ui {

class Form;

class HandlerScope {
public:
    explicit HandlerScope(Form* form);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Form* form_;
};

}  // namespace ui
