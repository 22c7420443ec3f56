// The colours of the picture-drawn windows.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// Control backgrounds.
inline constexpr COLORREF kBackColour = RGB(189, 56, 0);
// Label and check-box text.
inline constexpr COLORREF kTextColour = RGB(255, 215, 132);

// A font as the windows name it: face, size in points, weight.
struct Font {
    std::string name = "Tahoma";
    double size = 8.25;
    bool bold = false;
};

// A GDI font for `font` at the screen's 96 dots per inch; the caller owns it.
HFONT CreateFontFor(const Font& font);

}  // namespace ui
