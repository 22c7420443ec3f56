// A text box. Setting the text raises Change when it differs, as typing does.
#pragma once

#include <string>

#include "foundation/Handles.h"
#include "ui/Colours.h"
#include "ui/Control.h"

namespace ui {

class TextBox : public Control {
public:
    using Control::Control;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on) { multiLine_ = on; }  // before the window exists
    bool Border() const { return border_; }
    void SetBorder(bool on) { border_ = on; }        // before the window exists
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour);
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);

    Handler Change;

    // Typing by the user (window procedure and tests).
    void UserType(std::string text);

    void CreateHandle(HWND parent) override;
    void Command(WORD code) override;
    HBRUSH ControlColour(HDC dc) override;

private:
    std::string text_;
    bool locked_ = false;
    bool multiLine_ = false;
    bool border_ = true;
    COLORREF foreColor_ = RGB(0, 0, 0);
    COLORREF backColor_ = RGB(255, 255, 255);
    foundation::GdiObject brush_;
    bool mirroring_ = false;
};

}  // namespace ui
