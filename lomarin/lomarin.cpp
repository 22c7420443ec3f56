// lomarin.exe: the user-profile tool. It runs its one dialog and ends with it.
#include <windows.h>

#include "LomarinDialog.h"

namespace {

// The application object: its start runs the main dialog.
class CLomarinApp {
public:
    explicit CLomarinApp(HINSTANCE instance) : instance_(instance) {}

    // Runs the main dialog modally, without a parent. FALSE whatever the
    // dialog ended with, so that the program ends with the dialog.
    BOOL InitInstance()
    {
        lomarin::CLomarinDlg dialog(instance_);
        dialog.RunModal(nullptr);
        return FALSE;
    }

private:
    HINSTANCE instance_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CLomarinApp app(instance);
    app.InitInstance();
    return 0;
}
