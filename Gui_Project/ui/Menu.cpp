/*
 * Gathers a menu's visible items from its children and lets a click through only past enabled
 * menus.
 */
#include "ui/Menu.h"

namespace ui {

Menu::Menu(Container* parent, std::string name, std::string caption)
    : Container(parent, std::move(name)), caption_(std::move(caption))
{
}

std::vector<Menu*> Menu::Items() const
{
    std::vector<Menu*> items;
    for (Control* child : Children())
        if (auto* item = dynamic_cast<Menu*>(child); item && item->Visible())
            items.push_back(item);
    return items;
}

void Menu::UserClick()
{
    // The cast gives null at the first parent that is not a menu, ending the climb there.
    for (const Control* menu = this; menu; menu = dynamic_cast<const Menu*>(menu->Parent()))
        if (!menu->Enabled())
            return;
    Fire(Click);
}

}  // namespace ui
