/*
 * Keeps the texts and the current index and copies them to the window, which holds the first
 * inWindow_ of the items. A change is made here first and then sent through the window methods
 * that a derived list supplies.
 */
#include "ui/ItemList.h"

#include "foundation/Error.h"
#include "ui/BulkFill.h"

namespace ui {
namespace {

[[noreturn]] void RaiseBadIndex()
{
    foundation::Raise(381, "Invalid property array index");
}

}  // namespace

void ItemList::AddItem(std::string text)
{
    items_.push_back(std::move(text));
    if (!Filling())
        AppendToWindow();
}

void ItemList::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        RaiseBadIndex();
    // Called before the erase, while `index` still names this item.
    ItemRemoving(index);
    items_.erase(items_.begin() + index);
    bool wasCurrent = index_ == index;
    // With item 3 current, removing item 1 makes the current index 2. Neither case raises Click.
    if (wasCurrent)
        index_ = -1;
    else if (index_ > index)
        --index_;
    if (Hwnd() && index < inWindow_) {
        WindowRemove(index);
        --inWindow_;
        if (wasCurrent)
            MirrorIndex();
    }
}

void ItemList::Clear()
{
    ItemsClearing();
    items_.clear();
    index_ = -1;
    MirrorItems();
}

void ItemList::MirrorItems()
{
    inWindow_ = 0;
    if (!Hwnd())
        return;
    WindowReset();
    AppendToWindow();
}

void ItemList::AppendToWindow()
{
    if (!Hwnd()) {
        inWindow_ = 0;
        return;
    }
    if (inWindow_ == ListCount())
        return;
    int before = inWindow_;
    RedrawHeld held(Hwnd(), ListCount() - before > 1);
    for (; inWindow_ < ListCount(); ++inWindow_)
        WindowAppend(inWindow_);
    // The current item has only now reached the window, which could not mark it before.
    if (index_ >= before)
        MirrorIndex();
}

void ItemList::FillEnded()
{
    AppendToWindow();
}

const std::string& ItemList::List(int index) const
{
    if (index < 0 || index >= ListCount())
        RaiseBadIndex();
    return items_[index];
}

void ItemList::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        RaiseBadIndex();
    if (index == index_)
        return;
    // Set before Click is raised, so that a handler reads the new index.
    index_ = index;
    MirrorIndex();
    Fire(Click);
}

void ItemList::UserChoose(int index)
{
    if (TakesInput())
        SetListIndex(index);
}

}  // namespace ui
