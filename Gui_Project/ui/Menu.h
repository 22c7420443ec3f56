// Menus of a window: a menu holds its items, each a menu too (mnutray
// holding mnushow and mnuexit). The window pops a menu up with PopupMenu;
// the item chosen raises its Click.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class Menu : public Container {
public:
    Menu(Container* parent, std::string name, std::string caption);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }

    // The visible items, in order.
    std::vector<Menu*> Items() const;

    // An item chosen from a popped-up menu runs while the menu and the menus
    // above it are enabled, also when its window is disabled: the tray's
    // menu works while a modal window is up.
    void UserClick() override;

private:
    std::string caption_;
    bool checked_ = false;
};

}  // namespace ui
