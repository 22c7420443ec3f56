// A tabbed control: a row of tabs over pages; the controls of a page are
// placed on Page(i) in the tab control's own twips (the tab row included)
// and shown only while their tab is in front. A page's controls get their
// windows when their tab first comes to the front (until then they keep
// their state only), so a window with many pages opens at the cost of one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class TabStrip : public Container {
public:
    TabStrip(Container* parent, std::string name, Place place, std::vector<std::string> tabs);

    int TabCount() const { return static_cast<int>(tabs_.size()); }
    const std::string& TabCaption(int index) const;
    // The tab in front (from 0).
    int Tab() const { return current_; }
    // Brings a tab to the front; raises Click when it changes (error 380
    // for a tab that does not exist).
    void SetTab(int index);
    Container& Page(int index);

    // Height of the row of tabs, in twips.
    static constexpr int kTabHeight = 300;

    void CreateHandle(HWND parent) override;
    void DestroyHandle() override;
    LRESULT Notify(const NMHDR& header) override;
    void Paint(HDC dc) const override;

private:
    // Creates the windows of page `index`'s controls unless it has them.
    void MakePage(int index);

    std::vector<std::string> tabs_;
    std::vector<std::unique_ptr<Container>> pages_;
    int current_ = 0;
    HWND header_ = nullptr;  // the row of tabs, a child of this control's window
    std::vector<bool> made_;  // the pages whose controls have their windows
};

}  // namespace ui
