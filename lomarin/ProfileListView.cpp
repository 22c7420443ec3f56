/*
 * Drives the list control by window messages alone: the control holds the rows, columns and texts,
 * this class only the handle, which Attach must set first. A table is built by adding columns,
 * then each row from column 0 onwards, with a Filling around the run to hold back drawing.
 */
#include "ProfileListView.h"

#include <commctrl.h>

namespace lomarin {

void ProfileListView::ClearList()
{
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
    int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    // Index 0 each time, because the remaining columns move down after a deletion.
    for (int i = 0; i < columns; ++i)
        SendMessageA(list_, LVM_DELETECOLUMN, 0, 0);
}

void ProfileListView::AddColumn(const std::string& header, int index)
{
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = index == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    column.cx = static_cast<int>(SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(header.c_str()))) + 25;
    column.pszText = const_cast<char*>(header.c_str());
    column.iSubItem = index;
    SendMessageA(list_, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void ProfileListView::SetColumnWidth(int index, int width)
{
    SendMessageA(list_, LVM_SETCOLUMNWIDTH, index, MAKELPARAM(width, 0));
}

void ProfileListView::SetListItem(int row, int column, const std::string& text)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list_, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ProfileListView::SetColours(COLORREF back, COLORREF text)
{
    SendMessageA(list_, LVM_SETBKCOLOR, 0, back);
    // The colour behind the text is separate from that of the empty area; both are set so that the
    // cells do not stand out.
    SendMessageA(list_, LVM_SETTEXTBKCOLOR, 0, back);
    SendMessageA(list_, LVM_SETTEXTCOLOR, 0, text);
}

void ProfileListView::SetFullRowSelect()
{
    // A mask of 0 applies the value to all extended styles, so any others are cleared.
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
}

int ProfileListView::RowCount() const
{
    return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
}

int ProfileListView::SelectedRow() const
{
    // Starting from -1 includes row 0 in the search.
    return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string ProfileListView::Text(int row, int column) const
{
    // Longer text is cut to 1023 characters and the NUL.
    char text[1024] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// A list that is not visible is left alone, since WM_SETREDRAW with TRUE would mark a hidden
// window as visible. While the dialog is still hidden, this object therefore does nothing.
ProfileListView::Filling::Filling(const ProfileListView& list)
    : list_(list.Handle() && IsWindowVisible(list.Handle()) ? list.Handle() : nullptr)
{
    if (list_)
        SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
}

ProfileListView::Filling::~Filling()
{
    if (!list_)
        return;
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    // Changes made with drawing off left nothing to repaint, so the whole list is invalidated.
    InvalidateRect(list_, nullptr, TRUE);
}

void ProfileListView::DeleteRow(int row)
{
    SendMessageA(list_, LVM_DELETEITEM, row, 0);
}

}  // namespace lomarin
