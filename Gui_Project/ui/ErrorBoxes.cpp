/*
 * Words both error boxes and shows them through the current driver.
 */
#include "ui/ErrorBoxes.h"

#include "ui/Driver.h"

namespace ui {

void ShowErrorBox(const foundation::Error& error, const char* lead)
{
    // With no owner passed, the real driver makes this task-modal.
    MsgBox(std::string(lead) + "\r\r" + error.Description(), MB_OK | MB_ICONSTOP,
           "Error: " + std::to_string(error.Number()));
}

void ShowPictureErrorBox()
{
    MsgBox("Images are not found at application path.", MB_OK | MB_ICONINFORMATION, "Brindoll");
}

}  // namespace ui
