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
    if (code == CBN_SELCHANGE && Hwnd())
        UserChoose(static_cast<int>(::SendMessageA(Hwnd(), CB_GETCURSEL, 0, 0)));
}

void ComboBox::MirrorItems()
{
    if (!Hwnd())
        return;
    ::SendMessageA(Hwnd(), CB_RESETCONTENT, 0, 0);
    for (const auto& item : Items())
        ::SendMessageA(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    MirrorIndex();
}

void ComboBox::MirrorIndex()
{
    if (Hwnd())
        ::SendMessageA(Hwnd(), CB_SETCURSEL, ListIndex(), 0);
}

}  // namespace ui
