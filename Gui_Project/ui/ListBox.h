// A list box, with tab stops and single, simple or extended selection.
#pragma once

#include <vector>

#include "ui/ItemList.h"

namespace ui {

enum class MultiSelect { None, Simple, Extended };

class ListBox : public ItemList {
public:
    using ItemList::ItemList;

    ui::MultiSelect MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(ui::MultiSelect mode) { multiSelect_ = mode; }  // before the window exists
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;

    // Tab stops in dialog units (LB_SETTABSTOPS).
    const std::vector<int>& TabStops() const { return tabStops_; }
    void SetTabStops(std::vector<int> stops);

    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;

private:
    void MirrorItems() override;
    void MirrorIndex() override;
    void ItemRemoving(int index) override;

    ui::MultiSelect multiSelect_ = ui::MultiSelect::None;
    std::vector<bool> selected_;
    std::vector<int> tabStops_;
};

}  // namespace ui
