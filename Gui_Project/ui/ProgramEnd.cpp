/*
 * Takes the main window's icon off the tray, then either ends the process or, while a
 * ScopedProgramEnd lives, adds one to the count of the scope installed last.
 */
#include "ui/ProgramEnd.h"

#include <windows.h>

#include "foundation/Tray.h"
#include "ui/Form.h"

namespace ui {
namespace {

ScopedProgramEnd*& Installed()
{
    static ScopedProgramEnd* installed = nullptr;
    return installed;
}

}  // namespace

void EndProgramNow()
{
    for (Form* form : LoadedForms()) {
        if (form->IsMainWindow()) {
            foundation::objTray->RemoveIcon(form->Hwnd());
            break;
        }
    }
    if (ScopedProgramEnd* scope = Installed()) {
        ++scope->endings_;
        return;
    }
    ExitProcess(0);
}

ScopedProgramEnd::ScopedProgramEnd() : previous_(Installed())
{
    Installed() = this;
}

ScopedProgramEnd::~ScopedProgramEnd()
{
    // Scopes must end in reverse order of creation, or a dead one would be installed again.
    Installed() = previous_;
}

}  // namespace ui
