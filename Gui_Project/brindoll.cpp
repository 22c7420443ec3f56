// The program's entry: everything starts in Main.
#include <windows.h>

#include "shell/Main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return shell::Main();
}
