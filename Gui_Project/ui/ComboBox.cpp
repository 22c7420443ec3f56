/*
 * Mirrors an ItemList into a COBMOBOX window: the list's own state is the source, and the Window
 * methods and MirrorIndex copy changes to the window.
 */
#include "ui/ComboBox.h"

#include "ui/CommonControls.h"

namespace ui {

void ComboBox::CreateHandle(HWND parent)
{
    DestroyHandle();
    DWORD style = WS_TABSTOP | WS_VSCROLL | (listOnly_ ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
    SetHwnd(CreateChild(*this, parent, "COMBOBOX", style));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    UseWindowFont(*this);
    // The window's height includes the dropped list.
    RECT r = PixelRect();
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MirrorItems();
}

void ComboBox::Command(WORD code)
{
    // CB_SETCURSEL sends no CBN_SELCHANGE, so an index set by MirrorIndex does not come back here
    // as a user's choice.
    if (code == CBN_SELCHANGE && Hwnd())
        UserChoose(static_cast<int>(::SendMessageA(Hwnd(), CB_GETCURSEL, 0, 0)));
}

void ComboBox::WindowReset()
{
    ::SendMessageA(Hwnd(), CB_RESETCONTENT, 0, 0);
}

// Position -1 appends without sorting, so window rows keep the order of the list.
void ComboBox::WindowAppend(int index)
{
    ::SendMessageA(Hwnd(), CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(List(index).c_str()));
}

void ComboBox::WindowRemove(int index)
{
    ::SendMessageA(Hwnd(), CB_DELETESTRING, index, 0);
}

void ComboBox::MirrorIndex()
{
    if (Hwnd())
        ::SendMessageA(Hwnd(), CB_SETCURSEL, ListIndex(), 0);
}

}  // namespace ui
