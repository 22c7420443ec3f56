/*
 * Shows a two-item pop-up menu and runs the chosen item's handler. The system menu is built anew
 * from the current captions each time, so a changed caption shows at the next pop-up.
 */
#include "shell/TrayMenu.h"

#include "foundation/Handles.h"

namespace shell {
namespace {

enum : UINT { kShow = 1, kExit = 2 };

struct MenuTraits {
    using Handle = HMENU;
    static bool Valid(HMENU h) { return h != nullptr; }
    static void Close(HMENU h) { ::DestroyMenu(h); }
};
using MenuHandle = foundation::UniqueHandle<MenuTraits>;

}  // namespace

TrayMenu::TrayMenu() : mnushow{"Show", {}}, mnuexit{"Exit", {}}
{
}

void TrayMenu::PopUp(HWND owner)
{
    ++popUps_;
    if (!owner)
        return;
    MenuHandle menu(CreatePopupMenu());
    AppendMenuA(menu.get(), MF_STRING, kShow, mnushow.Caption.c_str());
    AppendMenuA(menu.get(), MF_STRING, kExit, mnuexit.Caption.c_str());
    POINT at;
    GetCursorPos(&at);
    // The owner must be in front, or the menu would not go away when the
    // user clicks elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when dismissed, so no item may have
    // id 0.
    UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, owner,
                                 nullptr);
    // The empty message makes the owner's thread switch tasks, which lets the next pop-up stay
    // open.
    PostMessageA(owner, WM_NULL, 0, 0);
    if (chosen == kShow && mnushow.Click)
        mnushow.Click();
    else if (chosen == kExit && mnuexit.Click)
        mnuexit.Click();
}

void TrayMenu::Hide(HWND owner)
{
    // This ends the menu's own message loop, so the TrackPopupMenu call waiting in PopUp returns.
    if (owner)
        SendMessageA(owner, WM_CANCELMODE, 0, 0);
}

}  // namespace shell
