// Holds the Wine desktop of a test run open until the run stops it.
//
// With no program attached, Wine's desktop process quits a moment after the
// last test that used it. A test that starts just then can fail to attach to
// the closing desktop, and a test that starts after starts a fresh desktop
// process, which inherits that test's output pipe and keeps it open (CTest
// then waits for it until the test's timeout). Attached from the start, this
// program keeps one desktop, started with no pipe of any test, for the run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ::GetDesktopWindow();
    ::Sleep(INFINITE);
    return 0;
}
