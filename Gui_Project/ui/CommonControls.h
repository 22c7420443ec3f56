// Registration of the common control classes and small helpers shared by
// the controls that mirror themselves into windows of those classes.
#pragma once

#include <windows.h>

#include "ui/Control.h"

namespace ui {

// Registers the common control classes once per program.
void EnsureCommonControls();

// Creates a child window of `className` for `control` at its place.
HWND CreateChild(const Control& control, HWND parent, const char* className, DWORD style,
                 DWORD exStyle = 0, const char* text = "");

// Gives a control's window the font of the window it is on (a text or
// combo box would otherwise show the system's large bold font).
void UseWindowFont(const Control& control);

}  // namespace ui
