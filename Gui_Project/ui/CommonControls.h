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

}  // namespace ui
