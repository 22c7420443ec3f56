/*
 * Keeps text_ and the native edit box in step and fires Change when the text differs, whichever
 * side it came from. SetText writes to the box with mirroring_ set, while typing comes back from
 * the box through Command. Colours are not pushed to the box: its parent's surface asks
 * ControlColour for them when the box is about to be drawn.
 */
#include "ui/TextBox.h"

#include <vector>

#include "ui/CommonControls.h"

namespace ui {

void TextBox::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    if (Hwnd()) {
        // Setting the window text can send EN_CHANGE before the call returns; the flag makes
        // Command ignore it, so Change fires once, below.
        mirroring_ = true;
        ::SetWindowTextA(Hwnd(), text_.c_str());
        mirroring_ = false;
    }
    Fire(Change);
}

void TextBox::SetLocked(bool locked)
{
    locked_ = locked;
    if (Hwnd())
        ::SendMessageA(Hwnd(), EM_SETREADONLY, locked, 0);
}

void TextBox::SetForeColor(COLORREF colour)
{
    foreColor_ = colour;
    Invalidate();
}

void TextBox::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    // Dropped so that ControlColour creates the next brush in the new colour.
    brush_.reset();
    Invalidate();
}

void TextBox::UserType(std::string text)
{
    if (TakesInput() && !locked_)
        SetText(std::move(text));
}

void TextBox::CreateHandle(HWND parent)
{
    DestroyHandle();
    DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | (multiLine_ ? ES_MULTILINE | ES_AUTOVSCROLL : 0) |
                  (locked_ ? ES_READONLY : 0);
    SetHwnd(CreateChild(*this, parent, "EDIT", style, border_ ? WS_EX_CLIENTEDGE : 0, text_.c_str()));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    UseWindowFont(*this);
}

void TextBox::Command(WORD code)
{
    if (code != EN_CHANGE || mirroring_ || !Hwnd())
        return;
    std::vector<char> buffer(::GetWindowTextLengthA(Hwnd()) + 1);
    ::GetWindowTextA(Hwnd(), buffer.data(), static_cast<int>(buffer.size()));
    std::string typed(buffer.data());
    if (typed != text_) {
        text_ = std::move(typed);
        Fire(Change);
    }
}

HBRUSH TextBox::ControlColour(HDC dc)
{
    if (!brush_)
        brush_.reset(::CreateSolidBrush(backColor_));
    ::SetTextColor(dc, foreColor_);
    ::SetBkColor(dc, backColor_);
    return static_cast<HBRUSH>(brush_.get());
}

}  // namespace ui
