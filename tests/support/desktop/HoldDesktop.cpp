// Holds the Wine desktop of a test run open until the run stops it.
//
// With no program attached, Wine's desktop process quits a moment after the
// last test that used it. A test that starts just then can fail to attach to
// the closing desktop, and a test that starts after starts a fresh desktop
// process, which inherits that test's output pipe and keeps it open (CTest
// then waits for it until the test's timeout). Attached from the start, this
// program keeps one desktop, started with no pipe of any test, for the run.
//
// Its argument names a file it makes once it is attached, so that the run
// starts its first test only then.
#include <windows.h>

#include <fstream>

int main(int argc, char** argv)
{
    if (!::IsWindow(::GetDesktopWindow()))
        return 1;
    if (argc > 1)
        std::ofstream(argv[1]) << "attached\n";
    ::Sleep(INFINITE);
    return 0;
}
