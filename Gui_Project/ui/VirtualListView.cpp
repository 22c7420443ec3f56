/*
 * Runs an owner-data list view: the object holds the columns, a row count and a text source, and
 * the window asks for each cell through Notify. MirrorColumns and MirrorCount copy the state into
 * the window and do nothing without one, so columns and count can be set before CreateHandle. A
 * count set while the control is hidden is marked pending and sent by SetVisible.
 */
#include "ui/VirtualListView.h"

#include "foundation/Error.h"
#include "ui/CommonControls.h"

namespace ui {
VirtualListView::~VirtualListView()
{
    // Done here, while source_ and count_ still exist, as messages sent during the destruction may
    // still need them.
    DestroyHandle();
}

void VirtualListView::AddColumn(std::string text, int width, Align align)
{
    columns_.push_back({std::move(text), width, align});
    MirrorColumns();
}

const VirtualListView::Column& VirtualListView::GetColumn(int index) const
{
    if (index < 0 || index >= ColumnCount())
        foundation::Raise(35600, "Index out of bounds");
    return columns_[index];
}

void VirtualListView::SetCount(int count)
{
    count_ = count < 0 ? 0 : count;
    MirrorCount();
}

void VirtualListView::Refresh()
{
    if (Hwnd() && Visible())
        ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

std::string VirtualListView::SubItem(int row, int column) const
{
    if (row < 0 || row >= count_ || column < 0)
        foundation::Raise(35600, "Index out of bounds");
    return source_ ? source_(row, column) : std::string();
}

void VirtualListView::UserColumnClick(int column)
{
    if (TakesInput())
        Fire(ColumnClick, column);
}

void VirtualListView::SetVisible(bool visible)
{
    // The base goes first: MirrorCount asks Visible() and would put the count off again if the
    // answer were still false.
    Control::SetVisible(visible);
    if (visible && countPending_)
        MirrorCount();
}

void VirtualListView::CreateHandle(HWND parent)
{
    DestroyHandle();
    SetHwnd(CreateChild(*this, parent, WC_LISTVIEWA, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                        WS_EX_CLIENTEDGE));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    MirrorColumns();
    countPending_ = true;
    MirrorCount();
}

LRESULT VirtualListView::Notify(const NMHDR& header)
{
    switch (header.code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW: {
        // The texts are asked for in the form the parent window takes.
        auto& item = const_cast<LVITEMA&>(reinterpret_cast<const NMLVDISPINFOA&>(header).item);
        // The window's count can lag behind count_, so it may ask for a row that is gone; the
        // source is not called for that.
        if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0 || item.iItem < 0 || item.iItem >= count_)
            break;
        std::string text = source_ ? source_(item.iItem, item.iSubItem) : std::string();
        if (header.code == LVN_GETDISPINFOA) {
            ::lstrcpynA(item.pszText, text.c_str(), item.cchTextMax);
        } else {
            auto* wide = reinterpret_cast<LPWSTR>(item.pszText);
            // A text too long for the buffer returns 0 and is left without its end, so the last
            // place gets it: index 259 of 260.
            if (!::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, item.cchTextMax))
                wide[item.cchTextMax - 1] = L'\0';
        }
        break;
    }
    case LVN_DELETEALLITEMS:
        // Emptied through its window from outside (the folder helper
        // library's removethis): the rows go too.
        count_ = 0;
        countPending_ = false;
        break;
    case LVN_COLUMNCLICK:
        Fire(ColumnClick, reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        break;
    }
    return 0;
}

void VirtualListView::MirrorColumns()
{
    if (!Hwnd())
        return;
    // Each deletion moves the other columns down, so column 0 is deleted until the message fails.
    while (::SendMessageA(Hwnd(), LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int i = 0; i < ColumnCount(); ++i)
        ListView::InsertColumnInto(Hwnd(), i, columns_[i]);
}

void VirtualListView::MirrorCount()
{
    if (!Hwnd())
        return;
    // Several changes while hidden thus cost one message, with the last count.
    if (!Visible()) {
        countPending_ = true;
        return;
    }
    countPending_ = false;
    ::SendMessageA(Hwnd(), LVM_SETITEMCOUNT, count_, LVSICF_NOSCROLL);
    ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

}  // namespace ui
