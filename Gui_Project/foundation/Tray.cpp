/*
 * Keeps one notification record and sends it to the shell for each change. ShowIcon fills the
 * record and adds the icon, ChangeIcon and ChangeToolTip alter part of that same record and send
 * it again, and RemoveIcon refills it before the delete. The shell's answer is dropped, so
 * bRunningInTray follows the calls made and not their success.
 */
#include "foundation/Tray.h"

#include <algorithm>

namespace foundation {

TrayInstance objTray;

namespace {

constexpr UINT kIconId = 1;
// The tip field of the record that the shell's first form takes.
constexpr size_t kTipField = 64;

HICON IconOf(HWND window)
{
    auto icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    // A window without an icon of its own falls back to its class's icon, which may be null too.
    // The handle is borrowed, so nothing here destroys it.
    if (!icon)
        icon = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
    return icon;
}

std::string CaptionOf(HWND window)
{
    char caption[256] = {};
    int n = GetWindowTextA(window, caption, sizeof caption);
    return std::string(caption, std::max(n, 0));
}

}  // namespace

void clsTray::SetTip(const std::string& text)
{
    // The text and its NUL, the rest of the field filled with blanks; a text
    // too long for the field is cut.
    std::fill_n(record_.szTip, kTipField, ' ');
    // Leaves room for the NUL: a 100-character caption gives n = 63, and the NUL lands in
    // szTip[63], the last byte.
    size_t n = std::min(text.size(), kTipField - 1);
    std::copy_n(text.begin(), n, record_.szTip);
    record_.szTip[n] = '\0';
}

void clsTray::Send(DWORD command)
{
    notify_(command, &record_);
}

void clsTray::ShowIcon(HWND window)
{
    record_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record_.hWnd = window;
    record_.uID = kIconId;
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record_.uCallbackMessage = kTrayCallbackMessage;
    record_.hIcon = IconOf(window);
    SetTip(CaptionOf(window));
    Send(NIM_ADD);
    bRunningInTray = true;
}

void clsTray::RemoveIcon(HWND window)
{
    record_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record_.hWnd = window;
    record_.uID = kIconId;
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record_.uCallbackMessage = 1;
    record_.hIcon = IconOf(window);
    SetTip("");
    Send(NIM_DELETE);
    bRunningInTray = false;
}

void clsTray::ChangeIcon(HWND window, HICON picture)
{
    if (!bRunningInTray)
        return;
    // The size, id and flags are still those ShowIcon set, which is why the flag is tested first.
    record_.hWnd = window;
    record_.hIcon = picture;
    Send(NIM_MODIFY);
}

void clsTray::ChangeToolTip(HWND window, const std::string& text)
{
    if (!bRunningInTray)
        return;
    record_.hWnd = window;
    SetTip(text);
    Send(NIM_MODIFY);
}

std::optional<UINT> TrayMouseMessage(UINT message, LPARAM lParam)
{
    if (message != kTrayCallbackMessage || !objTray->bRunningInTray)
        return std::nullopt;
    return static_cast<UINT>(LOWORD(lParam));
}

}  // namespace foundation
