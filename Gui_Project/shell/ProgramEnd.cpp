/*
 * Ends the process, or, while a ScopedProgramEnd is installed, only counts the ending there and
 * returns to the caller.
 */
#include "shell/ProgramEnd.h"

#include <windows.h>

#include "foundation/Tray.h"
#include "shell/windows/MainWindow.h"

namespace shell {
namespace {

ScopedProgramEnd*& Installed()
{
    static ScopedProgramEnd* installed = nullptr;
    return installed;
}

}  // namespace

void EndProgramNow()
{
    if (auto* main = ui::LoadedInstance<FrmMainWindow>())
        foundation::objTray->RemoveIcon(main->Hwnd());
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
    // Scopes nest, so they must be destroyed in reverse order of construction.
    Installed() = previous_;
}

}  // namespace shell
