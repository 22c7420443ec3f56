#include "settings_fixture.h"

#include "support/Processes.h"

namespace {

const std::string kMainWindowClass = "BrindollMainWindow";

std::string Brindoll()
{
    return support::BuiltProgram(BRINDOLL_EXE);
}

// Asks a copy to close its main window and waits for it to end.
void Close(support::StartedProcess& copy, HWND window)
{
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(copy.WaitForExit(10000));
}

using StartUp = SettingsFixture;

TEST_F(StartUp, SecondCopyShowsTheBoxAndEnds)
{
    support::StartedProcess first(Brindoll());
    HWND main = support::WaitForWindow(kMainWindowClass, "Vennacor Brindoll", first.Id());
    ASSERT_NE(main, nullptr) << "the first copy shows no window";

    support::StartedProcess second(Brindoll(), "Quick");
    HWND box = support::WaitForWindow("#32770", "Vennacor Brindoll", second.Id());
    ASSERT_NE(box, nullptr) << "the second copy shows no box";
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "Vennacor Brindoll v1.4 is already running.");
    EXPECT_EQ(GetWindowLongA(GetDlgItem(box, IDCANCEL), GWL_STYLE) & WS_VISIBLE, 0) << "only an OK button";
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(support::CountWindows(kMainWindowClass, second.Id()), 0);
    EXPECT_FALSE(second.WaitForExit(0)) << "the box is modal: the copy waits for it";

    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_FALSE(first.WaitForExit(0)) << "the first copy runs on";
    Close(first, main);
}

TEST_F(StartUp, SecondCopyResetsNothing)
{
    support::StartedProcess first(Brindoll());
    HWND main = support::WaitForWindow(kMainWindowClass, "Vennacor Brindoll", first.Id());
    ASSERT_NE(main, nullptr);
    Store("Options", "chkTakeBackup", "True");
    Store("Registry Status", "ResetValue", "1");

    support::StartedProcess second(Brindoll());
    HWND box = support::WaitForWindow("#32770", "Vennacor Brindoll", second.Id());
    ASSERT_NE(box, nullptr);
    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "default"), "True");
    Close(first, main);
}

TEST_F(StartUp, ResetValueWipesTheProductKeyAtTheNextStart)
{
    Store("Options", "chkTakeBackup", "True");
    Store("LiveUpdate", "Server", "s");
    Store("Registry Status", "ResetValue", "1");
    support::StartedProcess copy(Brindoll(), "Quick /nothing");
    HWND main = support::WaitForWindow(kMainWindowClass, "Vennacor Brindoll", copy.Id());
    ASSERT_NE(main, nullptr);
    // The reset runs before the main window exists.
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, product));
    Close(copy, main);
}

}  // namespace
