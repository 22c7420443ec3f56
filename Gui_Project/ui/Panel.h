// Frames and picture boxes: containers with a window of their own, drawn in
// a background colour (the system's unless set), optionally with a picture,
// a border and (frames) a caption.
#pragma once

#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "ui/Colours.h"
#include "ui/Control.h"

namespace ui {

class Panel : public Container {
public:
    using Container::Container;

    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour);
    // A bitmap id drawn at the top-left corner (0: none); a missing bitmap
    // raises error 53.
    int Picture() const { return picture_; }
    void SetPicture(int id);
    bool Border() const { return border_; }
    void SetBorder(bool border);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font);

    void CreateHandle(HWND parent) override;
    void Paint(HDC dc) const override;

private:
    COLORREF backColor_ = kBackColour;
    COLORREF foreColor_ = kTextColour;
    int picture_ = 0;
    mutable foundation::GdiObject bitmap_;  // the picture, loaded when first drawn
    bool border_ = false;
    std::string caption_;
    ui::Font font_;
};

// A frame: a panel that groups controls (option buttons in one frame form
// one group).
class Frame : public Panel {
public:
    using Panel::Panel;
};

// A picture box: a panel that shows a picture behind its controls, and
// boxes drawn on it (kept, so they are drawn again whenever it repaints,
// until they are cleared).
class PictureBox : public Panel {
public:
    using Panel::Panel;

    // The inside's size in pixels.
    SIZE ScaleSize() const;
    // Clears what was drawn.
    void Cls();
    // Draws a box filled with `colour`, from `box.left`, `box.top` up to but
    // not including `box.right`, `box.bottom` (pixels).
    void FillBox(const RECT& box, COLORREF colour);
    // Repaints now, not when the message loop next runs.
    void Refresh() const;

    void Paint(HDC dc) const override;

private:
    struct Box {
        RECT rect;
        COLORREF colour;
    };
    std::vector<Box> boxes_;
};

}  // namespace ui
