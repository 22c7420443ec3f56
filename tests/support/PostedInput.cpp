/*
 * Queues mouse and drop messages with PostMessageA, so a call returns without waiting for the
 * window's procedure to handle them. A drop of narrow paths is widened and passed to the wide
 * overload, which builds the one memory block that WM_DROPFILES carries.
 */
#include "support/PostedInput.h"

#include <shlobj.h>

#include <cstring>

#include "foundation/ExactText.h"
#include "ui/Control.h"
#include "ui/Form.h"

namespace support {

void PostClick(ui::Form& window, ui::Control& control)
{
    RECT place = control.PixelRect();
    LPARAM at = MAKELPARAM(place.left + 5, place.top + 5);
    ::PostMessageA(window.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(window.Hwnd(), WM_LBUTTONUP, 0, at);
}

void PostDrop(HWND list, const std::vector<std::string>& paths)
{
    std::vector<std::wstring> wide;
    for (const std::string& path : paths)
        wide.push_back(foundation::WideText(path));
    PostDrop(list, wide);
}

// The drop's memory goes to the list, which frees it (DragFinish).
void PostDrop(HWND list, const std::vector<std::wstring>& paths)
{
    // A null ends each path and one more ends the list: "a" and "b" give a, 0, b, 0, 0, which is 5
    // characters or 10 bytes.
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    names += L'\0';
    const std::size_t bytes = names.size() * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), bytes);
    ::GlobalUnlock(memory);
    ::PostMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace support
