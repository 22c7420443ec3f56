// lomarin.exe: the user-profile tool. It runs its one dialog and ends with it.
#include <windows.h>

#include "LomarinDialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    lomarin::LomarinDialog dialog(instance);
    dialog.RunModal(nullptr);
    return 0;
}
