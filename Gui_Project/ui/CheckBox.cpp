/*
 * Keeps the state of check boxes and option buttons in the object and copies it to a BUTTON window
 * when there is one. A user's click arrives as BN_CLICKED in Command, goes through UserClick to
 * SetValue, which stores the value, mirrors it and raises Click. Setters also work before the
 * window exists, because CreateButton applies caption, font and value to the new window.
 */
#include "ui/CheckBox.h"

#include "foundation/Error.h"
#include "ui/CommonControls.h"

namespace ui {

void CaptionedButton::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    if (Hwnd())
        ::SetWindowTextA(Hwnd(), caption_.c_str());
}

void CaptionedButton::SetForeColor(COLORREF colour)
{
    foreColor_ = colour;
    Invalidate();
}

void CaptionedButton::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    // The cached brush has the old colour; ControlColour makes a new one at the next painting.
    brush_.reset();
    Invalidate();
}

void CaptionedButton::SetFont(const ui::Font& font)
{
    font_ = font;
    MirrorFont(true);
}

void CaptionedButton::MirrorFont(bool redraw)
{
    if (!Hwnd())
        return;
    gdiFont_.reset(CreateFontFor(font_));
    ::SendMessageA(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(gdiFont_.get()), redraw);
}

// The brush stays owned by this object, so whoever receives it must not delete it.
HBRUSH CaptionedButton::ControlColour(HDC dc)
{
    if (!brush_)
        brush_.reset(::CreateSolidBrush(backColor_));
    ::SetTextColor(dc, foreColor_);
    ::SetBkColor(dc, backColor_);
    return static_cast<HBRUSH>(brush_.get());
}

void CaptionedButton::CreateButton(HWND parent, DWORD style)
{
    DestroyHandle();
    // Captions wrap onto the next line when wider than the button.
    SetHwnd(CreateChild(*this, parent, "BUTTON", style | WS_TABSTOP | BS_MULTILINE, 0, caption_.c_str()));
    ::SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Control*>(this)));
    MirrorFont(false);  // a new window is drawn whole anyway
    MirrorValue();
}

void CheckBox::SetValue(int value)
{
    if (value < kUnchecked || value > kGrayed)
        foundation::Raise(380, "Invalid property value");
    if (value == value_)
        return;
    // Stored and mirrored before Click is raised, so a handler reads the new value.
    value_ = value;
    MirrorValue();
    Fire(Click);
}

void CheckBox::UserClick()
{
    if (TakesInput())
        SetValue(value_ == kChecked ? kUnchecked : kChecked);
}

void CheckBox::CreateHandle(HWND parent)
{
    // BS_3STATE does not change its own mark when clicked; the mark moves only through
    // MirrorValue.
    CreateButton(parent, BS_3STATE);
}

void CheckBox::Command(WORD code)
{
    if (code == BN_CLICKED)
        UserClick();
}

void CheckBox::MirrorValue()
{
    if (Hwnd())
        ::SendMessageA(Hwnd(), BM_SETCHECK, value_, 0);
}

void OptionButton::SetValue(bool value)
{
    if (value == value_)
        return;
    value_ = value;
    MirrorValue();
    // Clearing a button in code raises no Click and may leave its group with none set.
    if (!value)
        return;
    // The others are cleared before Click, so a handler finds one button set in the group.
    if (Container* group = Parent())
        for (Control* sibling : group->Children())
            if (auto* other = dynamic_cast<OptionButton*>(sibling); other && other != this && other->value_) {
                other->value_ = false;
                other->MirrorValue();
            }
    Fire(Click);
}

void OptionButton::UserClick()
{
    if (TakesInput())
        SetValue(true);
}

void OptionButton::CreateHandle(HWND parent)
{
    CreateButton(parent, BS_RADIOBUTTON);
}

void OptionButton::Command(WORD code)
{
    if (code == BN_CLICKED)
        UserClick();
}

void OptionButton::MirrorValue()
{
    if (Hwnd())
        ::SendMessageA(Hwnd(), BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace ui
