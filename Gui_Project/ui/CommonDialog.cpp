/*
 * Passes the dialog's settings to the current driver and stores the chosen file in FileName.
 */
#include "ui/CommonDialog.h"

#include "foundation/Error.h"
#include "ui/Driver.h"
#include "ui/Form.h"

namespace ui {

CommonDialog::CommonDialog(Container* parent, std::string name) : Control(parent, std::move(name))
{
    SetVisible(false);
}

void CommonDialog::ShowOpen()
{
    OpenFileRequest request{DialogTitle, Filter, InitDir, FileName, Flags, MaxFileSize};
    Form* owner = OwnerForm();
    auto chosen = CurrentDriver().OpenFile(owner ? owner->Hwnd() : nullptr, request);
    // No result means a cancel, and FileName is left alone even when the error is raised.
    if (!chosen) {
        if (CancelError)
            foundation::Raise(32755, "Cancel was selected.");
        return;
    }
    FileName = *chosen;
}

}  // namespace ui
