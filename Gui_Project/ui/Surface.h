// The window class of every container with a window of its own (windows,
// frames, picture boxes, tab strips): it paints the container's background
// and the controls without a window of their own, routes the mouse to them
// by hit-testing, sets the pointer, and forwards the notifications of
// child controls to them.
#pragma once

#include <windows.h>

#include "ui/Control.h"

namespace ui {

// Creates the window of `container` (a top-level one when `parent` is null
// and `style` has WS_POPUP).
HWND CreateSurface(Container& container, HWND parent, DWORD style, DWORD exStyle, const RECT& place,
                   const char* text = "");

// Paints the container and its windowless controls into `dc`.
void PaintSurface(const Container& container, HDC dc);

// The topmost visible windowless control at `point` (pixels within the
// container's window), or null.
Control* HitTest(const Container& container, POINT point);

}  // namespace ui
