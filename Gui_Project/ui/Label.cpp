#include "ui/Label.h"

#include <cmath>

#include "foundation/Handles.h"

namespace ui {

void Label::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    FitToText();
    Invalidate();
}

void Label::SetForeColor(COLORREF colour)
{
    foreColor_ = colour;
    Invalidate();
}

void Label::SetBackColor(COLORREF colour)
{
    backColor_ = colour;
    Invalidate();
}

void Label::SetBackStyle(ui::BackStyle style)
{
    backStyle_ = style;
    Invalidate();
}

void Label::SetFont(const ui::Font& font)
{
    font_ = font;
    FitToText();
    Invalidate();
}

void Label::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitToText();
    Invalidate();
}

void Label::SetOneLine(bool oneLine)
{
    oneLine_ = oneLine;
    Invalidate();
}

// Wine lays a text out a few pixels wider or narrower than the extent it
// measures for it (86 pixels drawn for "Windows Version" measured 84 in
// Tahoma 8.25), so a label sized to its text is not clipped to that size
// (Paint), and its repaints reach past its right edge by its font's height.
void Label::FitToText()
{
    SetPaintedPastRight(autoSize_ ? static_cast<int>(std::lround(font_.size * 96.0 / 72.0)) : 0);
    if (!autoSize_)
        return;
    foundation::MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc)
        return;
    SIZE size{};
    {
        foundation::GdiObject font(CreateFontFor(font_));
        foundation::SelectedObject selected(dc.get(), font.get());
        ::GetTextExtentPoint32A(dc.get(), caption_.c_str(), static_cast<int>(caption_.size()), &size);
    }
    Invalidate();  // the old area
    Move(Left(), Top(), size.cx * kTwipsPerPixel, size.cy * kTwipsPerPixel);
}

void Label::Paint(HDC dc) const
{
    RECT r = PixelRect();
    if (backStyle_ == ui::BackStyle::Opaque) {
        foundation::GdiObject brush(::CreateSolidBrush(backColor_));
        ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    }
    foundation::GdiObject font(CreateFontFor(font_));
    foundation::SelectedObject selected(dc, font.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, foreColor_);
    UINT format = DT_LEFT | DT_NOPREFIX | (oneLine_ ? DT_SINGLELINE | DT_END_ELLIPSIS : DT_WORDBREAK) |
                  (autoSize_ ? DT_NOCLIP : 0);
    ::DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r, format);
}

void DesignLabels(std::initializer_list<LabelDesign> labels)
{
    for (const LabelDesign& design : labels) {
        design.label.SetBackStyle(BackStyle::Transparent);
        design.label.SetFont(design.font);
        design.label.SetCaption(design.caption);
    }
}

}  // namespace ui
