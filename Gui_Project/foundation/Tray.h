// clsTray: one icon in the taskbar's notification area for a window, with
// its tip; and objTray, the program's one instance.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>

namespace foundation {

// The message the icon's owner receives for mouse acts over the icon: its
// lParam is the number of the mouse message (below). A message of its own,
// so that a real mouse move over the window is never taken for a tray click.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 0x200;
inline constexpr UINT kTrayLeftDoubleClick = WM_LBUTTONDBLCLK;  // 515
inline constexpr UINT kTrayRightButtonUp = WM_RBUTTONUP;         // 517

class clsTray {
public:
    // The call that reaches the shell (Shell_NotifyIconA; tests record it).
    using Notifier = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);
    explicit clsTray(Notifier notify = ::Shell_NotifyIconA) : notify_(notify) {}

    // True from a ShowIcon until the next RemoveIcon, whatever the shell
    // answered.
    bool bRunningInTray = false;

    // Adds the icon for `window`: its icon, its caption as tip.
    void ShowIcon(HWND window);
    // Removes the icon of `window` (also when it is not shown).
    void RemoveIcon(HWND window);
    // Replace the shown icon or tip; nothing happens while not shown.
    void ChangeIcon(HWND window, HICON picture);
    void ChangeToolTip(HWND window, const std::string& text);

    // The record as last sent (tests).
    const NOTIFYICONDATAA& Record() const { return record_; }

private:
    void Send(DWORD command);
    void SetTip(const std::string& text);

    Notifier notify_;
    NOTIFYICONDATAA record_{};
};

// The mouse message number (515, 517...) that a window message carries from
// the tray icon, while objTray shows it; nothing for any other message.
std::optional<UINT> TrayMouseMessage(UINT message, LPARAM lParam);

// Holds the program-wide clsTray: any use while it holds none creates a new
// one (so a fresh one starts not shown); reset() drops it.
class TrayInstance {
public:
    clsTray* operator->() { return &get(); }
    clsTray& operator*() { return get(); }
    void reset() { tray_.reset(); }

private:
    clsTray& get()
    {
        if (!tray_)
            tray_ = std::make_unique<clsTray>();
        return *tray_;
    }
    std::unique_ptr<clsTray> tray_;
};

extern TrayInstance objTray;

}  // namespace foundation
