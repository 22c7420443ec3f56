// What combo boxes and list boxes share: a list of texts and the current
// index. Setting ListIndex in code raises Click when it changes, as the
// user's choice does. Items are counted from 0; ListIndex -1 is none. An
// index out of range raises error 381 ("Invalid property array index").
#pragma once

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class ItemList : public Control {
public:
    using Control::Control;

    void AddItem(std::string text);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    int ListIndex() const { return index_; }
    void SetListIndex(int index);
    // The current item's text, empty when there is none.
    std::string Text() const { return index_ < 0 ? std::string() : items_[index_]; }

    // The user's choice (window procedure and tests).
    void UserChoose(int index);

protected:
    virtual void MirrorItems() = 0;
    // Item `index` is about to go (a list keeping more per item drops it).
    virtual void ItemRemoving(int /*index*/) {}
    virtual void MirrorIndex() = 0;
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    int index_ = -1;
};

}  // namespace ui
