#include "ui/ItemList.h"

#include "foundation/Error.h"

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
    MirrorItems();
}

void ItemList::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        RaiseBadIndex();
    ItemRemoving(index);
    items_.erase(items_.begin() + index);
    if (index_ == index)
        index_ = -1;
    else if (index_ > index)
        --index_;
    MirrorItems();
}

void ItemList::Clear()
{
    items_.clear();
    index_ = -1;
    MirrorItems();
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
