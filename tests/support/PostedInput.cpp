#include "support/PostedInput.h"

#include <shlobj.h>

#include <cstring>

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

// The drop's memory goes to the list, which frees it (DragFinish).
void PostDrop(HWND list, const std::vector<std::string>& paths)
{
    std::string names;
    for (const std::string& path : paths)
        names += path + '\0';
    names += '\0';
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    ::GlobalUnlock(memory);
    ::PostMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace support
