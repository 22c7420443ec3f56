// The common dialog's open-file dialog, shown through the driver.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "ui/Control.h"

namespace ui {

class CommonDialog : public Control {
public:
    explicit CommonDialog(Container* parent = nullptr, std::string name = {});

    // When set, a cancel raises error 32755 ("Cancel was selected.").
    bool CancelError = false;
    std::string DialogTitle;
    std::string Filter;    // "All Files|*.*"
    std::string InitDir;
    DWORD Flags = 0;       // OFN_EXPLORER | OFN_ALLOWMULTISELECT ...
    int MaxFileSize = 260;
    // The chosen file; with multiple selection, the folder and the names
    // separated by NUL characters.
    std::string FileName;

    // Shows the open-file dialog; FileName holds the choice (or stays as it
    // was when the user cancels).
    void ShowOpen();
};

}  // namespace ui
