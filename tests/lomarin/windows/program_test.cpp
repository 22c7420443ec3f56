// lomarin.exe itself, started as brindoll.exe starts it: by file name,
// without arguments.
#include <gtest/gtest.h>

#include "LomarinTesting.h"
#include "StartupChecks.h"
#include "support/RegistrySandbox.h"

namespace {

using namespace lomarin_tests;

// One run of the program, owned for the length of a test: the constructor starts it, and the
// destructor kills it if it still runs and closes both handles. A test that stops at a failed
// ASSERT thus leaves no copy behind that would make the next test's start count as a second one.
// Do not copy an object, as both would close the same handles.
class Program {
public:
    Program()
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // Quoted so that a blank in the path does not split it, and kept in a string of its own
        // because CreateProcessA takes the command line as a writable buffer.
        std::string command = "\"" + LomarinExe() + "\"";
        started_ = CreateProcessA(LomarinExe().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &process_);
    }
    ~Program()
    {
        if (!started_)
            return;
        // A wait of 0 ms just asks whether the process still runs. Exit code 99 sets a killed run
        // apart from the 0 that the tests expect.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    bool Started() const { return started_; }

    // The exit code, or -1 when it still runs after `ms`.
    long Ended(DWORD ms) const
    {
        // With `ms` 0 this polls without waiting, so Ended(0) == -1 reads as "still running". A
        // failed wait gives -1 as well.
        if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

    // A visible top-level window of the program whose class is `className`
    // (null: any), waiting up to 20 seconds for it.
    HWND WaitForWindow(const char* className, const char* text = nullptr) const
    {
        // 400 rounds with a sleep of 50 ms make up the 20 seconds.
        for (int i = 0; i < 400; ++i) {
            // EnumWindows hands its callback a single LPARAM, and a lambda with captures cannot
            // serve as a callback pointer. This struct therefore carries the wanted values in and
            // the window found out.
            struct Search {
                DWORD pid;
                const char* className;
                const char* text;
                HWND found;
            } search{process_.dwProcessId, className, text, nullptr};
            EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(data);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(window, &pid);
                    char name[64] = {}, title[256] = {};
                    GetClassNameA(window, name, sizeof name);
                    GetWindowTextA(window, title, sizeof title);
                    // A null `text` matches any title, while "" would match untitled windows
                    // alone.
                    if (pid == s->pid && IsWindowVisible(window) && (!s->className || strcmp(name, s->className) == 0) &&
                        (!s->text || strcmp(title, s->text) == 0)) {
                        s->found = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found)
                return search.found;
            // A program that has ended can show no window any more, so the wait stops early. The
            // caller gets null here as after a timeout and needs Ended() to tell the two apart.
            if (Ended(0) != -1)
                return nullptr;
            Sleep(50);
        }
        return nullptr;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION process_{};
};

std::string TextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The static texts of a message box.
std::string BoxText(HWND box)
{
    std::string all;
    // The texts are joined in sibling order with nothing between them, and a static without text
    // adds nothing.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (strcmp(name, "Static") == 0)
            all += TextOf(child);
    }
    return all;
}

TEST(Program, SecondCopyEndsSilently)
{
    // This process holds the mutex, as a first copy would.
    HANDLE first = CreateMutexA(nullptr, FALSE, lomarin::kMutexName);
    ASSERT_TRUE(first);
    Program second;
    ASSERT_TRUE(second.Started()) << LomarinExe();
    // Null can also mean that the copy hangs without a window for 20 seconds; the exit code
    // checked next rules that out.
    EXPECT_EQ(second.WaitForWindow(nullptr), nullptr) << "it shows nothing";
    EXPECT_EQ(second.Ended(20000), 0);
    CloseHandle(first);
}

TEST(Program, IsBuiltBesideTheSuite)
{
    // The history cleaner starts it by file name from its own folder.
    std::string suite = BRINDOLL_EXE;
    std::string folder = suite.substr(0, suite.find_last_of('/'));
    // With a suite at "out/bin/brindoll.exe", `folder` is "out/bin" and the program must be
    // "out/bin/lomarin.exe".
    EXPECT_EQ(std::string(LOMARIN_EXE), folder + "/lomarin.exe");
}

TEST(Program, ShowsItsWindowAndAboutAndClosesOnThePaintedButton)
{
    Program program;
    ASSERT_TRUE(program.Started()) << LomarinExe();
    HWND window = program.WaitForWindow("#32770");
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(window), "");
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // WS_CAPTION is two bits, one of which is WS_BORDER, so the whole mask is compared: a plain
    // border is allowed.
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "no caption bar";

    // A second start meanwhile ends at once.
    Program second;
    // A failed start would show here too, as the wait on a null handle fails and gives -1.
    EXPECT_EQ(second.Ended(20000), 0);

    // Posted, not sent: a sent message would not return while a modal box is open.
    PostMessageA(window, WM_SYSCOMMAND, 0x10, 0);
    // The main window has the same class and is still visible, so the title has to tell them
    // apart.
    HWND about = program.WaitForWindow("#32770", "About lomarin");
    ASSERT_TRUE(about);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && IsWindow(about); ++i)
        Sleep(50);
    EXPECT_FALSE(IsWindow(about));
    EXPECT_EQ(program.Ended(0), -1);

    // The point lies inside the painted close button, which acts when both press and release fall
    // on it.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(570, 20));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(570, 20));
    EXPECT_EQ(program.Ended(20000), 0);
}

TEST(Program, RefusesTheWindows9xFamily)
{
    // Wine reports the 98 version to the program when its settings say so.
    support::RegistrySandbox settings(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\lomarin.exe");
    // This must be in place before the program starts. As `settings` is declared first, it is also
    // undone last, after `program` has ended.
    settings.SetString("", "Version", "win98");
    Program program;
    ASSERT_TRUE(program.Started());
    HWND box = program.WaitForWindow("#32770", "lomarin");
    ASSERT_TRUE(box);
    EXPECT_EQ(BoxText(box), "Sorry!It Only Runs On Win32 Platforms");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.Ended(20000), 0);
}

}  // namespace
