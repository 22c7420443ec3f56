/*
 * Shows an item list in a LISTBOX window. In single selection the current index is the selection;
 * in the other modes selected_ holds a flag for each item and the index follows the caret. Changes
 * made in code go to the window as messages, and the user's come back through Command, which reads
 * the window's state and hands the index to UserChoose.
 */
#include "ui/ListBox.h"

#include "foundation/Error.h"
#include "ui/CommonControls.h"

namespace ui {

bool ListBox::Selected(int index) const
{
    List(index);  // raises for a bad index
    if (multiSelect_ == ui::MultiSelect::None)
        return index == ListIndex();
    return index < static_cast<int>(selected_.size()) && selected_[index];
}

void ListBox::SetSelected(int index, bool selected)
{
    List(index);
    if (multiSelect_ == ui::MultiSelect::None) {
        // Goes through SetListIndex, so a change raises Click; the other modes, below, raise none.
        if (selected)
            SetListIndex(index);
        else if (index == ListIndex())
            SetListIndex(-1);
        return;
    }
    // Places added here start as not selected. An item still waiting for the window keeps its flag
    // here, and WindowAppend passes it on.
    selected_.resize(ListCount());
    selected_[index] = selected;
    if (Hwnd() && index < ItemsInWindow())
        ::SendMessageA(Hwnd(), LB_SETSEL, selected, index);
}

int ListBox::SelCount() const
{
    int count = 0;
    for (int i = 0; i < ListCount(); ++i)
        count += Selected(i) ? 1 : 0;
    return count;
}

void ListBox::SetTabStops(std::vector<int> stops)
{
    tabStops_ = std::move(stops);
    if (Hwnd())
        ::SendMessageA(Hwnd(), LB_SETTABSTOPS, tabStops_.size(), reinterpret_cast<LPARAM>(tabStops_.data()));
    Invalidate();
}

void ListBox::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    // ControlColour makes a brush only when there is none, so the old colour's has to go.
    brush_.reset();
    Invalidate();
}

void ListBox::SetForeColor(COLORREF colour)
{
    foreColor_ = colour;
    Invalidate();
}

HBRUSH ListBox::ControlColour(HDC dc)
{
    if (backColor_ == CLR_DEFAULT && foreColor_ == CLR_DEFAULT)
        return nullptr;
    COLORREF back = backColor_ == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOW) : backColor_;
    if (!brush_)
        brush_.reset(::CreateSolidBrush(back));
    ::SetTextColor(dc, foreColor_ == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : foreColor_);
    ::SetBkColor(dc, back);
    return static_cast<HBRUSH>(brush_.get());
}

void ListBox::CreateHandle(HWND parent)
{
    DestroyHandle();
    // The selection mode becomes a window style here. LBS_NOTIFY makes the window report the
    // LBN_SELCHANGE that Command waits for.
    DWORD style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT |
                  (multiSelect_ == ui::MultiSelect::Extended ? LBS_EXTENDEDSEL : 0) |
                  (multiSelect_ == ui::MultiSelect::Simple ? LBS_MULTIPLESEL : 0);
    SetHwnd(CreateChild(*this, parent, "LISTBOX", style, WS_EX_CLIENTEDGE));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    if (!tabStops_.empty())
        ::SendMessageA(Hwnd(), LB_SETTABSTOPS, tabStops_.size(), reinterpret_cast<LPARAM>(tabStops_.data()));
    MirrorItems();
}

void ListBox::Command(WORD code)
{
    if (code != LBN_SELCHANGE || !Hwnd())
        return;
    if (multiSelect_ != ui::MultiSelect::None) {
        // Items still waiting for the window (a fill under way) keep theirs.
        selected_.resize(ListCount());
        // LB_GETSEL answers LB_ERR (-1) when it fails, so only a positive answer counts as
        // selected.
        for (int i = 0; i < ItemsInWindow(); ++i)
            selected_[i] = ::SendMessageA(Hwnd(), LB_GETSEL, i, 0) > 0;
        UserChoose(static_cast<int>(::SendMessageA(Hwnd(), LB_GETCARETINDEX, 0, 0)));
    } else {
        UserChoose(static_cast<int>(::SendMessageA(Hwnd(), LB_GETCURSEL, 0, 0)));
    }
}

void ListBox::ItemRemoving(int index)
{
    // Keeps the later flags beside their items: flags 0, 1, 1 become 1, 1 when item 0 goes. An
    // item past the end of the flags has none to drop.
    if (index < static_cast<int>(selected_.size()))
        selected_.erase(selected_.begin() + index);
}

void ListBox::WindowReset()
{
    ::SendMessageA(Hwnd(), LB_RESETCONTENT, 0, 0);
}

void ListBox::WindowAppend(int index)
{
    // Appended at the end: the list is not sorted, and LB_ADDSTRING would
    // sort it if it were.
    ::SendMessageA(Hwnd(), LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(List(index).c_str()));
    if (multiSelect_ != ui::MultiSelect::None && index < static_cast<int>(selected_.size()) && selected_[index])
        ::SendMessageA(Hwnd(), LB_SETSEL, TRUE, index);
}

void ListBox::WindowRemove(int index)
{
    ::SendMessageA(Hwnd(), LB_DELETESTRING, index, 0);
}

void ListBox::MirrorIndex()
{
    if (!Hwnd())
        return;
    // LB_SETCURSEL works on single-selection lists only, and -1 clears the selection there. In the
    // other modes the caret moves and the selection stays.
    if (multiSelect_ == ui::MultiSelect::None)
        ::SendMessageA(Hwnd(), LB_SETCURSEL, ListIndex(), 0);
    else
        ::SendMessageA(Hwnd(), LB_SETCARETINDEX, ListIndex(), FALSE);
}

}  // namespace ui
