// A list view in report view whose rows its owner keeps (owner data): the
// control holds only how many rows there are and asks the owner for a row's
// texts when it draws that row. Filling, sorting or emptying a list of
// thousands of rows is then one message, where a list that holds its rows
// inserts each one (and under Wine redraws its scroll bar at each). Rows
// cannot be edited: the control has no texts of its own.
//
//     results.AddColumn("File Name", 1440);
//     results.SetRowText([&](int row, int column) { return files[row].Text(column); });
//     results.SetCount(files.size());
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ListView.h"

namespace ui {

class VirtualListView : public Control {
public:
    using Control::Control;
    ~VirtualListView() override;

    using Column = ListView::Column;

    void AddColumn(std::string text, int width = 1440, Align align = Align::Left);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& GetColumn(int index) const;

    // Where the texts come from: column 0 is the row's own text, column k
    // its sub-item k.
    using RowText = std::function<std::string(int row, int column)>;
    void SetRowText(RowText source) { source_ = std::move(source); }

    // The rows are 0 to count - 1; all are drawn again.
    int Count() const { return count_; }
    void SetCount(int count);
    // The rows keep their number but their texts changed: drawn again.
    void Refresh();

    // The texts as the list shows them (error 35600 for a row out of range).
    std::string Text(int row) const { return SubItem(row, 0); }
    std::string SubItem(int row, int column) const;

    // A column header clicked (0-based column).
    std::function<void(int column)> ColumnClick;
    void UserColumnClick(int column);

    void SetVisible(bool visible) override;
    void CreateHandle(HWND parent) override;
    LRESULT Notify(const NMHDR& header) override;

private:
    void MirrorColumns();
    void MirrorCount();

    std::vector<Column> columns_;
    RowText source_;
    int count_ = 0;
    bool countPending_ = false;  // the window's count lags while it is hidden
};

}  // namespace ui
