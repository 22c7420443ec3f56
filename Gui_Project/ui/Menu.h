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

private:
    std::string caption_;
    bool checked_ = false;
};

}  // namespace ui
