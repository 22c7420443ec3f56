/*
 * Turns a face, point size and weight into a GDI font.
 */
#include "ui/Colours.h"

#include <cmath>

namespace ui {

HFONT CreateFontFor(const Font& font)
{
    // Negative asks for character height, not cell height: 8.25 points gives -11.
    int height = -static_cast<int>(std::lround(font.size * 96.0 / 72.0));
    return ::CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         font.name.c_str());
}

}  // namespace ui
