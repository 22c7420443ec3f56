/*
 * Starts the built program as separate processes and watches its windows from outside. It checks
 * that a second copy shows a message box and ends without touching the settings, and that a stored
 * ResetValue is acted on during start. The copies share the registry with the test, so waiting for
 * a window is what puts the steps in order.
 */
#include "settings_fixture.h"

#include "support/Processes.h"

namespace {

std::string Brindoll()
{
    return support::BuiltProgram(BRINDOLL_EXE);
}

// The first window a copy shows: its main window (the copy is ended when
// the test's StartedProcess goes).
HWND MainWindowOf(const support::StartedProcess& copy)
{
    // The empty class and title set no condition; the process id alone picks the window out.
    return support::WaitForWindow("", "", copy.Id());
}

using StartUp = SettingsFixture;

TEST_F(StartUp, SecondCopyShowsTheBoxAndEnds)
{
    support::StartedProcess first(Brindoll());
    // The second copy may start only once the first is fully up, or it might not find it running.
    ASSERT_NE(MainWindowOf(first), nullptr) << "the first copy shows no window";

    support::StartedProcess second(Brindoll(), "Quick");
    HWND box = support::WaitForWindow("#32770", "Vennacor Brindoll", second.Id());
    ASSERT_NE(box, nullptr) << "the second copy shows no box";
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "Vennacor Brindoll v1.4 is already running.");
    // Holds whether the box has no Cancel button or a hidden one: with no such control the style
    // reads as 0.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(box, IDCANCEL), GWL_STYLE) & WS_VISIBLE, 0) << "only an OK button";
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(support::CountWindows("", second.Id()), 1) << "a window besides the box";
    EXPECT_FALSE(second.WaitForExit(0)) << "the box is modal: the copy waits for it";

    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_EQ(second.ExitCode(), 0u);
    EXPECT_FALSE(first.WaitForExit(0)) << "the first copy runs on";
}

TEST_F(StartUp, SecondCopyResetsNothing)
{
    support::StartedProcess first(Brindoll());
    ASSERT_NE(MainWindowOf(first), nullptr);
    // Stored after the first copy has shown its window and so is past its own reset; if the
    // settings vanish now, the second copy did it.
    Store("Options", "chkTakeBackup", "True");
    Store("Registry Status", "ResetValue", "1");

    support::StartedProcess second(Brindoll());
    HWND box = support::WaitForWindow("#32770", "Vennacor Brindoll", second.Id());
    ASSERT_NE(box, nullptr);
    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(second.WaitForExit(10000));
    EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "default"), "True");
}

TEST_F(StartUp, ResetValueWipesTheProductKeyAtTheNextStart)
{
    Store("Options", "Marker", "set");
    // A section with nothing but a subkey, to show that the start-up reset also goes below the
    // first level.
    Store("Nested\\Deeper", "Marker", "set");
    Store("Registry Status", "ResetValue", "1");
    support::StartedProcess copy(Brindoll(), "Quick /nothing");
    ASSERT_NE(MainWindowOf(copy), nullptr);
    // The reset ran before the main window read (or wrote) any setting.
    EXPECT_EQ(foundation::GetSetting("Options", "Marker", "gone"), "gone");
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, Section("Nested")));
    EXPECT_EQ(foundation::GetSetting("Registry Status", "ResetValue", "gone"), "gone");
}

}  // namespace
