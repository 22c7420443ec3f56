#include "ui/Driver.h"

#include <shellapi.h>

namespace ui {
namespace {

class Win32Driver final : public Driver {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) override
    {
        return ::MessageBoxA(owner, text.c_str(), caption.c_str(), style);
    }

    void Yield() override
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& folder, int show) override
    {
        return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, verb.c_str(), file.c_str(),
                                                         parameters.empty() ? nullptr : parameters.c_str(),
                                                         folder.empty() ? nullptr : folder.c_str(), show));
    }
};

Driver*& Installed()
{
    static Win32Driver real;
    static Driver* current = &real;
    return current;
}

}  // namespace

Driver& CurrentDriver()
{
    return *Installed();
}

ScopedDriver::ScopedDriver(Driver& driver) : previous_(Installed())
{
    Installed() = &driver;
}

ScopedDriver::~ScopedDriver()
{
    Installed() = previous_;
}

int MsgBox(const std::string& text, UINT style, const std::string& caption, HWND owner)
{
    return CurrentDriver().MessageBox(owner, text, caption, style);
}

void Yield()
{
    CurrentDriver().Yield();
}

}  // namespace ui
