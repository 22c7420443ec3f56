// lomarin's message boxes: every box of the program goes through here, titled
// with the application name and owned by the main window. Tests put in boxes
// of their own that answer from a script.
#pragma once

#include <windows.h>

#include <string>

namespace lomarin {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` with the buttons of `type`; returns the button pressed.
    virtual int Show(HWND owner, const std::string& text, UINT type) = 0;
};

// The real boxes: MessageBoxA titled with ApplicationName().
MessageBoxes& SystemMessageBoxes();

// The program's file name without its folder and extension ("lomarin").
std::string ApplicationName();

}  // namespace lomarin
