// lomarin's main window made in the test's own process, with scripted boxes
// and the stand-in user-profile library (or another one).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "LomarinDialog.h"
#include "LomarinTesting.h"

namespace lomarin_tests {

class TestDialog {
public:
    explicit TestDialog(std::string library = StandInLibrary(), DWORD version = GetVersion())
        : dialog(GetModuleHandleA(nullptr), lomarin::Surroundings{.claimOnlyCopy = [] { return true; },
                                                                  .version = [version] { return version; },
                                                                  .profileLibrary = std::move(library),
                                                                  .boxes = &boxes})
    {
        // Messages posted during creation are handled here, so a test sees the finished window.
        window = dialog.Create(nullptr);
        Pump(window);
    }

    HWND List() const { return GetDlgItem(window, 1000); }
    int Rows() const { return static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Text(int row, int column) const { return const_cast<TestDialog*>(this)->dialog.List().Text(row, column); }
    void Select(int row)
    {
        // The list changes the state bits named in stateMask and no others; without the mask the
        // call would select nothing.
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // Acts as a click on the control. STN_CLICKED and BN_CLICKED are both 0, so this serves
    // buttons too. SendMessageA returns after the handler has run, boxes included, so answers must
    // be queued before the call.
    void Click(int control)
    {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(control, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, control)));
        Pump(window);
    }

    // Declared before dialog, whose constructor receives its address: members are made in this
    // order and destroyed in reverse, so the boxes outlive the window that uses them.
    ScriptedBoxes boxes;
    lomarin::CLomarinDlg dialog;
    HWND window = nullptr;
};

}  // namespace lomarin_tests
