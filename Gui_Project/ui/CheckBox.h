// Check boxes and option buttons. Setting the value in code raises Click
// when it changes, as a click by the user does.
#pragma once

#include <string>

#include "foundation/Handles.h"
#include "ui/Colours.h"
#include "ui/Control.h"

namespace ui {

// What check boxes and option buttons share: caption, colours, font.
class CaptionedButton : public Control {
public:
    using Control::Control;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour);
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font);

    HBRUSH ControlColour(HDC dc) override;

protected:
    void CreateButton(HWND parent, DWORD style);
    virtual void MirrorValue() = 0;

private:
    // The window gets the font, drawn again at once or not.
    void MirrorFont(bool redraw);

    std::string caption_;
    COLORREF foreColor_ = kTextColour;
    COLORREF backColor_ = kBackColour;
    ui::Font font_{"MS Sans Serif", 8.25, false};
    foundation::GdiObject brush_;
    foundation::GdiObject gdiFont_;
};

class CheckBox : public CaptionedButton {
public:
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;
    static constexpr int kGrayed = 2;

    using CaptionedButton::CaptionedButton;

    int Value() const { return value_; }
    // 0, 1 or 2; raises Click when the value changes (380 for others).
    void SetValue(int value);
    bool Checked() const { return value_ == kChecked; }

    // A click by the user ticks or unticks the box.
    void UserClick() override;
    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;

private:
    void MirrorValue() override;

    int value_ = kUnchecked;
};

// Option buttons with the same container form one group: setting one
// clears the others (without raising their Click).
class OptionButton : public CaptionedButton {
public:
    using CaptionedButton::CaptionedButton;

    bool Value() const { return value_; }
    // Raises Click when the button becomes set.
    void SetValue(bool value);

    void UserClick() override;
    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;

private:
    void MirrorValue() override;

    bool value_ = false;
};

}  // namespace ui
