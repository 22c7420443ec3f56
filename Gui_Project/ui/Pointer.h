// The mouse pointer at its three levels: a control's own, a window's over
// its background (both the control's MousePointer), and the program-wide
// one, which while it is not 0 takes the place of all others.
#pragma once

#include <windows.h>

#include "ui/Control.h"

namespace ui {

int ScreenMousePointer();
void SetScreenMousePointer(int pointer);

// The pointer shown over `control` (a window counts as the control of its
// background): the program-wide pointer when it is not 0, else its own.
int EffectivePointer(const Control& control);

// The cursor for a pointer value; null for 0 (the control's default).
HCURSOR CursorFor(int pointer);

}  // namespace ui
