// Input that waits in a real window's queue, as the user's would while the
// program is busy: a click on a control of a window and files dropped from
// the shell on a list. Nothing is handled until the queue is next read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace support {

// The window's mouse-down and mouse-up at the control's place.
void PostClick(ui::Form& window, ui::Control& control);

// WM_DROPFILES with `paths` to the list's own window, in the wide form the
// shell gives; the wide paths may hold characters the code page lacks.
void PostDrop(HWND list, const std::vector<std::string>& paths);
void PostDrop(HWND list, const std::vector<std::wstring>& paths);

}  // namespace support
