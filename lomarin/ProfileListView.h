// The profile list: a thin layer over the report-view list control.
#pragma once

#include <windows.h>

#include <string>

namespace lomarin {

class ProfileListView {
public:
    void Attach(HWND list) { list_ = list; }
    HWND Handle() const { return list_; }

    // Deletes every row, then every column.
    void ClearList();
    // Inserts a column at `index` whose sub-item is `index`, as wide as the
    // text plus 25 pixels; left-aligned for column 0, right-aligned after.
    void AddColumn(const std::string& header, int index);
    void SetColumnWidth(int index, int width);
    // Column 0 inserts a row with the text; other columns set the cell.
    void SetListItem(int row, int column, const std::string& text);
    void SetColours(COLORREF back, COLORREF text);
    void SetFullRowSelect();

    // While one lives, the list does not draw; at its end it draws once.
    // Under Wine a list inserting a row redraws its scroll bar each time.
    class Filling {
    public:
        explicit Filling(const ProfileListView& list);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        HWND list_;
    };

    int RowCount() const;
    // The first selected row, or -1.
    int SelectedRow() const;
    std::string Text(int row, int column) const;
    void DeleteRow(int row);

private:
    HWND list_ = nullptr;
};

}  // namespace lomarin
