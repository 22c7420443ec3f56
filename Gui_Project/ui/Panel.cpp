/*
 * Paints a panel's background, picture, border and caption, and a picture box's boxes on top of
 * them. The setters store their value and invalidate; Paint reads the stored state back whenever
 * it runs. With a window it fills the client area, and without one the rectangle from PixelRect.
 * The boxes go on in the order they were added, so a later one covers an earlier one.
 */
#include "ui/Panel.h"

#include "foundation/Handles.h"
#include "ui/Picture.h"
#include "ui/Surface.h"

namespace ui {

void Panel::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    Invalidate();
}

void Panel::SetForeColor(COLORREF colour)
{
    foreColor_ = colour;
    Invalidate();
}

void Panel::SetPicture(int id)
{
    // This raises before anything is stored, so a missing id leaves the former picture in place.
    if (id != 0)
        RequireBitmap(id);
    picture_ = id;
    // Paint loads a bitmap only while this is empty; without the reset it would go on drawing the
    // former picture.
    bitmap_.reset();
    Invalidate();
}

void Panel::SetBorder(bool border)
{
    border_ = border;
    Invalidate();
}

void Panel::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    Invalidate();
}

void Panel::SetFont(const ui::Font& font)
{
    font_ = font;
    Invalidate();
}

void Panel::CreateHandle(HWND parent)
{
    DestroyHandle();
    if (!parent)
        return;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (VisibleOnSurface() ? WS_VISIBLE : 0);
    SetHwnd(CreateSurface(*this, parent, style, 0, PixelRect()));
    CreateChildHandles();
}

void Panel::Paint(HDC dc) const
{
    RECT r{0, 0, Pixels(Width()), Pixels(Height())};
    if (Hwnd())
        ::GetClientRect(Hwnd(), &r);
    else
        r = PixelRect();
    foundation::GdiObject brush(::CreateSolidBrush(backColor_));
    ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    if (picture_) {
        if (!bitmap_)
            bitmap_ = LoadBitmapResource(picture_);
        DrawBitmap(dc, static_cast<HBITMAP>(bitmap_.get()), {r.left, r.top}, r);
    }
    if (!border_ && caption_.empty())
        return;
    foundation::GdiObject font(CreateFontFor(font_));
    foundation::SelectedObject selected(dc, font.get());
    SIZE text{};
    ::GetTextExtentPoint32A(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text);
    RECT edge = r;
    // The top edge runs through the middle of the caption: for text 16 pixels high it starts 8
    // pixels down. The caption is drawn afterwards with an opaque background, which hides the line
    // behind it.
    edge.top += text.cy / 2;
    if (border_ || !caption_.empty())
        ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (!caption_.empty()) {
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, backColor_);
        ::SetTextColor(dc, foreColor_);
        ::TextOutA(dc, r.left + 8, r.top, caption_.c_str(), static_cast<int>(caption_.size()));
    }
}

SIZE PictureBox::ScaleSize() const
{
    RECT r = PixelRect();
    if (Hwnd())
        ::GetClientRect(Hwnd(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

void PictureBox::Cls()
{
    boxes_.clear();
    Invalidate();
}

void PictureBox::FillBox(const RECT& box, COLORREF colour)
{
    boxes_.push_back({box, colour});
    Invalidate();
}

void PictureBox::Refresh() const
{
    if (Hwnd())
        ::UpdateWindow(Hwnd());
}

void PictureBox::Paint(HDC dc) const
{
    Panel::Paint(dc);
    POINT origin{};
    // Boxes are kept relative to the panel's inside; without a window, one with left 5 in a panel
    // at 100 is drawn at 105.
    if (!Hwnd())
        origin = {PixelRect().left, PixelRect().top};
    for (const Box& box : boxes_) {
        RECT r = box.rect;
        ::OffsetRect(&r, origin.x, origin.y);
        foundation::GdiObject brush(::CreateSolidBrush(box.colour));
        ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    }
}

}  // namespace ui
