#include "shell/Main.h"

#include <windows.h>

#include <algorithm>

#include "foundation/Handles.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "shell/windows/MainWindow.h"
#include "ui/Driver.h"
#include "ui/Pump.h"

namespace shell {
namespace {

using foundation::App;

// A copy counts as running when it was started from the same program file:
// the mutex is named after the program's full path.
foundation::KernelHandle ClaimSingleCopy(bool& alreadyRunning)
{
    std::string name = foundation::ProgramFile();
    std::replace(name.begin(), name.end(), '\\', '/');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    foundation::KernelHandle mutex(CreateMutexA(nullptr, FALSE, ("Local\\" + App().ProductName + " " + name).c_str()));
    alreadyRunning = GetLastError() == ERROR_ALREADY_EXISTS;
    return mutex;
}

int MessageLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        ui::DispatchQueued(msg);
    return static_cast<int>(msg.wParam);
}

}  // namespace

int Main()
{
    // The error log, the backups and the Private Bin go into the program's
    // folder and nowhere else: a folder the program cannot name (no exact
    // form in the system's code page and no short name) ends it here.
    if (!foundation::ProgramFolderNamed()) {
        ui::MsgBox(App().ProductName + " cannot run from this folder: the folder's name holds characters this "
                                       "system cannot show, and it has no short name. The program keeps its error "
                                       "log, its backups and its Private Bin in its own folder, so it ends now. "
                                       "Move it to a folder whose name this system can show in full, and start it again.",
                   MB_OK | MB_ICONSTOP, App().Title);
        return 1;
    }
    bool alreadyRunning = false;
    foundation::KernelHandle singleCopy = ClaimSingleCopy(alreadyRunning);
    if (alreadyRunning) {
        ui::MsgBox(NameAndVersion(App()) + " is already running.", MB_OK | MB_ICONINFORMATION, App().Title);
        return 0;
    }
    foundation::ResetRegistrySettings();
    frmmainwindow().Show();
    return MessageLoop();
}

}  // namespace shell
