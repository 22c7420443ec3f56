#include "ui/Driver.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/ExactText.h"
#include "foundation/LongPath.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Pump.h"
#include "ui/PumpSlice.h"

namespace ui {
namespace {

// The dialog's choice as the program holds it: one path, or a folder and
// the names chosen in it, separated by NUL. Each name the code page cannot
// hold comes by its short form, or with "?" when it has none.
std::string ChosenFiles(const std::wstring& chosen)
{
    std::size_t nul = chosen.find(L'\0');
    if (nul == std::wstring::npos)
        return foundation::HeldOrShownPath(chosen);
    const std::wstring folder = chosen.substr(0, nul);
    std::string files = foundation::HeldOrShownPath(folder);
    for (std::size_t at = nul + 1; at <= chosen.size();) {
        std::size_t end = std::min(chosen.find(L'\0', at), chosen.size());
        const std::wstring name = chosen.substr(at, end - at);
        // The name by itself: the last part of its held path.
        std::string held = foundation::HeldPath(folder + L"\\" + name);
        files += '\0';
        files += held.empty() ? foundation::ShownAnsi(name) : held.substr(held.rfind('\\') + 1);
        at = end + 1;
    }
    return files;
}

class Win32Driver final : public Driver {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) override
    {
        // Without an owner the box still holds every window of the program.
        if (!owner)
            style |= MB_TASKMODAL;
        return ::MessageBoxA(owner, text.c_str(), caption.c_str(), style);
    }

    // Paced by time: the queue is looked at once a slice, not at every call.
    void Yield() override { slice_.Pump(); }

    INT_PTR ShellExecute(HWND owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& folder, int show) override
    {
        return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, verb.c_str(), file.c_str(),
                                                         parameters.empty() ? nullptr : parameters.c_str(),
                                                         folder.empty() ? nullptr : folder.c_str(), show));
    }

    bool ShowsWindows() override { return true; }

    void ShowModal(Form&, const std::function<bool()>& shown) override
    {
        // The caller keeps the form alive while this runs, unloaded or not.
        while (shown()) {
            MSG msg;
            int got = ::GetMessageA(&msg, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0)
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            DispatchQueued(msg);
        }
    }

    // The wide dialog, its answer converted exactly: the ANSI one gives a
    // name the code page lacks by its best fit ("\Łog.txt" as "\Log.txt"),
    // another file. A character without an exact form is shown as "?".
    std::optional<std::string> OpenFile(HWND owner, const OpenFileRequest& request) override
    {
        std::vector<wchar_t> name(std::max(request.maxFileSize, 2) + 2, L'\0');
        std::wstring proposed = foundation::WideText(request.fileName);
        proposed.copy(name.data(), std::min(proposed.size(), name.size() - 2));
        // "All Files|*.*" becomes the dialog's NUL-separated, NUL-ended list.
        std::wstring filter = foundation::WideText(request.filter);
        for (wchar_t& c : filter)
            if (c == L'|')
                c = L'\0';
        filter.append(2, L'\0');
        const std::wstring initialDir = foundation::WideText(request.initialDir);
        const std::wstring title = foundation::WideText(request.title);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size() - 2);
        ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        ofn.Flags = request.flags;
        if (!::GetOpenFileNameW(&ofn))
            return std::nullopt;
        // With multiple selection the names end at the first double NUL.
        size_t end = 0;
        while (end + 1 < name.size() && !(name[end] == L'\0' && name[end + 1] == L'\0'))
            ++end;
        return ChosenFiles(std::wstring(name.data(), end));
    }

    void StartTimer(TimerClient& timer) override
    {
        UINT_PTR id = ::SetTimer(nullptr, 0, static_cast<UINT>(timer.Interval()), &Win32Driver::Elapsed);
        if (id)
            timers_[id] = &timer;
    }

    void StopTimer(TimerClient& timer) override
    {
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second == &timer) {
                ::KillTimer(nullptr, it->first);
                timers_.erase(it);
                return;
            }
        }
    }

    Menu* PopupMenu(HWND owner, Menu& menu) override
    {
        auto items = menu.Items();
        HMENU popup = ::CreatePopupMenu();
        for (size_t i = 0; i < items.size(); ++i) {
            UINT flags = MF_STRING | (items[i]->Enabled() ? 0 : MF_GRAYED) | (items[i]->Checked() ? MF_CHECKED : 0);
            ::AppendMenuA(popup, flags, i + 1, items[i]->Caption().c_str());
        }
        POINT at;
        ::GetCursorPos(&at);
        // A menu popped up for a window in the background (a tray icon's)
        // closes when the user clicks elsewhere only when the window is in
        // front; while a modal window (or a box over it) is up, that window
        // comes to the front and holds the menu.
        if (owner && !::IsWindowEnabled(owner))
            if (HWND input = InputWindow())
                owner = input;
        if (owner)
            ::SetForegroundWindow(owner);
        int chosen = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr);
        ::DestroyMenu(popup);
        return chosen > 0 ? items[chosen - 1] : nullptr;
    }

    void DragWindow(HWND window) override
    {
        if (!window)
            return;
        ::ReleaseCapture();
        ::SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }

    static Win32Driver& Real()
    {
        static Win32Driver real;
        return real;
    }

    PumpSlice& Slice() { return slice_; }

private:
    static void CALLBACK Elapsed(HWND, UINT, UINT_PTR id, DWORD)
    {
        auto& timers = Real().timers_;
        auto it = timers.find(id);
        if (it != timers.end())
            it->second->Elapsed();  // traps the handler's errors itself
    }

    std::map<UINT_PTR, TimerClient*> timers_;
    PumpSlice slice_;
};

Driver*& Installed()
{
    static Driver* current = &Win32Driver::Real();
    return current;
}

}  // namespace

PumpSlice& RealPumpSlice()
{
    return Win32Driver::Real().Slice();
}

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
