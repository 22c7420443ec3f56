// What combo boxes and list boxes share: a list of texts and the current
// index. Setting ListIndex in code raises Click when it changes, as the
// user's choice does. Items are counted from 0; ListIndex -1 is none. An
// index out of range raises error 381 ("Invalid property array index").
//
// The window holds the first items in order: AddItem appends one to it,
// RemoveItem takes one out; during a BulkFill the items added wait, and its
// end appends them all with the window's drawing held.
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
    // The window gets every item anew (it has just been made).
    void MirrorItems();
    // Item `index` is about to go (a list keeping more per item drops it);
    // every item is about to go.
    virtual void ItemRemoving(int /*index*/) {}
    virtual void ItemsClearing() {}
    // The window's own messages: empty it, append item `index` (the items
    // before it are there), take item `index` out.
    virtual void WindowReset() = 0;
    virtual void WindowAppend(int index) = 0;
    virtual void WindowRemove(int index) = 0;
    virtual void MirrorIndex() = 0;
    const std::vector<std::string>& Items() const { return items_; }
    // How many of the items the window holds.
    int ItemsInWindow() const { return inWindow_; }
    void FillEnded() override;

private:
    // The window gets the items it lacks.
    void AppendToWindow();

    std::vector<std::string> items_;
    int index_ = -1;
    int inWindow_ = 0;
};

}  // namespace ui
