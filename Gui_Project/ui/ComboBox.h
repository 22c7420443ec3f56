// A combo box; the drop-down list style takes choices from the list only.
#pragma once

#include "ui/ItemList.h"

namespace ui {

class ComboBox : public ItemList {
public:
    using ItemList::ItemList;

    bool ListOnly() const { return listOnly_; }
    void SetListOnly(bool on) { listOnly_ = on; }  // before the window exists

    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;

private:
    void WindowReset() override;
    void WindowAppend(int index) override;
    void WindowRemove(int index) override;
    void MirrorIndex() override;

    bool listOnly_ = true;
};

}  // namespace ui
