/*
 * Creates the child windows behind controls and gives them their form's font. CreateChild
 * registers the common control classes first, then takes place, visibility and enabled state from
 * the control.
 */
#include "ui/CommonControls.h"

#include <commctrl.h>

#include "ui/Form.h"

namespace ui {

void EnsureCommonControls()
{
    // A local static is initialised once, so later calls skip the registration.
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof init;
        init.dwICC = ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS;
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

HWND CreateChild(const Control& control, HWND parent, const char* className, DWORD style, DWORD exStyle,
                 const char* text)
{
    EnsureCommonControls();
    RECT r = control.PixelRect();
    // Tests the containers too: a visible control in a hidden frame that has no window must start
    // hidden.
    if (control.VisibleOnSurface())
        style |= WS_VISIBLE;
    if (!control.Enabled())
        style |= WS_DISABLED;
    return ::CreateWindowExA(exStyle, className, text, WS_CHILD | WS_CLIPSIBLINGS | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, parent, nullptr, ::GetModuleHandleA(nullptr),
                             nullptr);
}

void UseWindowFont(const Control& control)
{
    if (const Form* form = control.OwnerForm(); form && control.Hwnd())
        ::SendMessageA(control.Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(form->GdiFont()), TRUE);
}

}  // namespace ui
