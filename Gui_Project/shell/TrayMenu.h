// mnutray: the main window's tray menu, "Tray Menu", never shown in a menu
// bar, only popped up: mnushow (whose caption carries the window state) and
// mnuexit ("Exit").
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace shell {

struct MenuItem {
    std::string Caption;
    std::function<void()> Click;
};

class TrayMenu {
public:
    TrayMenu();

    const std::string Caption = "Tray Menu";
    MenuItem mnushow;
    MenuItem mnuexit;

    // Pops the menu up at the mouse position for `owner` and runs the chosen
    // item's Click. A window kept in its state only (no handle) just counts
    // the pop-up.
    void PopUp(HWND owner);
    int PopUps() const { return popUps_; }
    // Takes a menu that is up down again.
    void Hide(HWND owner);

private:
    int popUps_ = 0;
};

}  // namespace shell
