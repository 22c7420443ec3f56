// What a list view's window shows, read back through its messages: a test
// compares it with the rows the control holds.
#pragma once

#include <windows.h>

#include <string>

namespace support {

// The text of `row`'s `column` (0 the row's own text) in the window.
std::string ListViewText(HWND list, int row, int column);

}  // namespace support
