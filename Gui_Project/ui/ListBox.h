// A list box, with tab stops and single, simple or extended selection.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "foundation/Handles.h"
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

    // The list's colours (CLR_DEFAULT, the system's, unless set).
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour);

    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;
    HBRUSH ControlColour(HDC dc) override;

private:
    void WindowReset() override;
    void WindowAppend(int index) override;
    void WindowRemove(int index) override;
    void MirrorIndex() override;
    void ItemRemoving(int index) override;
    void ItemsClearing() override { selected_.clear(); }

    ui::MultiSelect multiSelect_ = ui::MultiSelect::None;
    std::vector<bool> selected_;  // as long as the items, or shorter: the rest are not selected
    std::vector<int> tabStops_;
    COLORREF backColor_ = CLR_DEFAULT;
    COLORREF foreColor_ = CLR_DEFAULT;
    foundation::GdiObject brush_;
};

}  // namespace ui
