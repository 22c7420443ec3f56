// The system-information window through the scripted driver: what loading
// fills on the prefix's machine, with and without WMI, the drive picker,
// the process tab's buttons and the pictures under the mouse.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include "foundation/Error.h"
#include "support/Drives.h"
#include "support/ProgramFixture.h"
#include "tools/windows/LoadingSteps.h"
#include "tools/windows/SystemInformationWindow.h"
#include "ui/Pointer.h"

using namespace tools;

namespace {

// The tests open the system-information window and compare its labels, lists and boxes with values
// read directly from Windows. Loading does most of the work, so whatever it depends on, such as a
// drive, a user name or a replaced WMI locator, must be in place before frmnewsystemmanager() is
// called. Afterwards the tests pick drives, press buttons and move the mouse, and the scripted
// driver keeps the message boxes. One test runs the loading steps by themselves to show which
// errors end them.
HRESULT NoLocator(IWbemLocator**)
{
    return REGDB_E_CLASSNOTREG;
}

// Asks Winsock for the machine's name, to compare with the label. gethostname works only between
// WSAStartup and WSACleanup, so the order of the calls matters.
std::string HostName()
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    char name[256] = {};
    gethostname(name, sizeof name);
    WSACleanup();
    return name;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is tested first; without that, a text shorter than `end` would make the
    // subtraction wrap round and compare() throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct SystemWindow : ::testing::Test, support::ProgramFixture {};

TEST_F(SystemWindow, LoadingFillsEveryTab)
{
    FrmNewSystemManager& window = frmnewsystemmanager();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.SSTab1.Tab(), FrmNewSystemManager::kOverview);

    // Overview
    EXPECT_NE(window.lblprocessorname.Caption(), ".");
    // An unfilled label still reads ".", as the test without WMI shows, so a filled one must be
    // neither that nor empty.
    EXPECT_FALSE(window.lblprocessorname.Caption().empty());
    EXPECT_NE(window.lblbaseboard.Caption(), ".");
    EXPECT_TRUE(EndsWith(window.Label1(0).Caption(), " % used")) << window.Label1(0).Caption();
    for (int i = 2; i <= 7; ++i)
        EXPECT_TRUE(EndsWith(window.Label1(i).Caption(), " Kbyte")) << i;
    EXPECT_EQ(window.lblmemoryd.Caption(), window.Label1(2).Caption());

    // Windows
    EXPECT_EQ(window.lblwindowsname.Caption(), "  Windows NT, version 6.1(7601)");
    EXPECT_EQ(window.lblieversioninfo.Caption().rfind("Internet Explorer ", 0), 0u);
    EXPECT_EQ(window.lblcomputername.Caption(), HostName());
    char user[300] = {};
    // GetUserNameA takes the buffer's size in this variable and overwrites it with the length of
    // the name.
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    EXPECT_EQ(window.lblusernameiden.Caption(), user);
    EXPECT_EQ(window.UserName, user);

    // Memory: this program among the processes, one row each.
    int own = window.lvwProcesses.FindKey("P" + std::to_string(GetCurrentProcessId()));
    ASSERT_GE(own, 0);
    EXPECT_EQ(window.lvwProcesses.SubItem(own, 1), "test_tools_info.exe");
    // Only module rows have a colon in their key, as in "P412:M1", so this shows that loading
    // lists processes without their DLLs.
    for (int i = 0; i < window.lvwProcesses.Count(); ++i)
        EXPECT_EQ(window.lvwProcesses.Key(i).find(':'), std::string::npos);

    // Drives: the first one picked.
    ASSERT_GT(window.cbodrives.ListCount(), 0);
    EXPECT_EQ(window.cbodrives.ListIndex(), 0);
    EXPECT_FALSE(window.txtdevicetype.Text().empty());

    // System Devices: the processors with the properties Wine lacks empty,
    // and the BIOS texts.
    ASSERT_EQ(window.ListView1.ColumnCount(), 10);
    EXPECT_EQ(window.ListView1.GetColumn(0).text, "DevID");
    EXPECT_EQ(window.ListView1.GetColumn(9).text, "Name");
    ASSERT_GE(window.ListView1.Count(), 1);
    EXPECT_EQ(window.ListView1.Text(0), "CPU0");
    EXPECT_EQ(window.ListView1.SubItem(0, 1), "");  // Availability
    EXPECT_EQ(window.ListView1.SubItem(0, 2), "64");
    EXPECT_EQ(window.ListView1.SubItem(0, 6), "");  // L2CacheSize
    // The last column and the Overview tab must name the same processor.
    EXPECT_EQ(window.ListView1.SubItem(0, 9), window.lblprocessorname.Caption());
    EXPECT_EQ(window.Label3.Caption(), "Unvailable on NT");
    EXPECT_EQ(window.Label4.Caption(), "Unvailable on NT");
    for (ui::Label* bios : {&window.Label7, &window.Label2, &window.Label5, &window.Label6})
        EXPECT_NE(bios->Caption(), ".") << bios->Name();
}

TEST_F(SystemWindow, WithoutWmiThreeErrorBoxesAndEverythingElseFilled)
{
    // Has to be set before the window is created, because the WMI queries run during loading.
    ScopedWmiLocator none(NoLocator);
    FrmNewSystemManager& window = frmnewsystemmanager();
    ASSERT_EQ(driver.Boxes().size(), 3u);
    for (const auto& box : driver.Boxes()) {
        EXPECT_EQ(box.caption, "Error: 429");
        EXPECT_EQ(box.text, "The following error occured:\r\rActiveX component can't create object");
        EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONSTOP));
    }
    // Three things stay unfilled: the base board, the processor's name and the processor rows. The
    // list's columns are still there, as they do not depend on WMI.
    EXPECT_EQ(window.lblbaseboard.Caption(), ".");
    EXPECT_EQ(window.lblprocessorname.Caption(), ".");
    EXPECT_EQ(window.ListView1.Count(), 0);
    EXPECT_EQ(window.ListView1.ColumnCount(), 10);
    // These labels get their values without WMI, so its absence must not stop the steps that fill
    // them.
    for (ui::Label* filled : {&window.lblwindowsname, &window.lblieversioninfo, &window.lblcomputername,
                              &window.lblusernameiden, &window.lblmemoryd, &window.Label7, &window.Label3})
        EXPECT_NE(filled->Caption(), ".") << filled->Name();
    EXPECT_GT(window.lvwProcesses.Count(), 0);
    EXPECT_FALSE(window.txtdevicetype.Text().empty());
}

// A failed loading step: a null value or a drive not ready passes over that
// step and the loading goes on; any other failure ends it silently.
TEST_F(SystemWindow, AFailedStepIsPassedOverOrEndsTheLoadingSilently)
{
    const struct {
        std::int32_t number;
        bool goesOn;
    } cases[] = {{foundation::kErrInvalidUseOfNull, true}, {foundation::kErrDiskNotReady, true},
                 {5, false}, {53, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Records the steps in the order they ran; -1 could appear only if Raise came back.
        std::vector<int> ran;
        // RunLoadingSteps returns false when an error ended the sequence and true when it reached
        // the end, including when a step was passed over.
        bool ended = !RunLoadingSteps({
            [&] { ran.push_back(1); },
            [&] {
                ran.push_back(2);
                foundation::Raise(c.number, "failed");
                ran.push_back(-1);
            },
            [&] { ran.push_back(3); },
        });
        EXPECT_EQ(ended, !c.goesOn);
        // The failing step has already noted its 2 in both cases. The 3 tells whether the next
        // step ran.
        EXPECT_EQ(ran, c.goesOn ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1, 2}));
        EXPECT_TRUE(driver.Boxes().empty());
    }
}

// A user name longer than 24 characters shows whole (Wine takes the name
// from WINEUSERNAME).
TEST_F(SystemWindow, ALongUserNameShowsWhole)
{
    char saved[300] = {};
    // Returns 0 when the variable was not set; the restore below then passes null, which deletes
    // the variable instead of leaving it empty.
    DWORD had = GetEnvironmentVariableA("WINEUSERNAME", saved, sizeof saved);
    // 34 characters, ten more than the 24 in question.
    const std::string longName = "administrator.of.the.branch.office";
    SetEnvironmentVariableA("WINEUSERNAME", longName.c_str());
    FrmNewSystemManager& window = frmnewsystemmanager();
    // Put back as soon as loading is over, since the label already has its text by then.
    SetEnvironmentVariableA("WINEUSERNAME", had ? saved : nullptr);
    EXPECT_EQ(window.lblusernameiden.Caption(), longName);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(SystemWindow, PickingADriveShowsItsVolume)
{
    // Made before the window loads, because the picker is filled during loading.
    support::ScopedDrive d('D');
    FrmNewSystemManager& window = frmnewsystemmanager();
    // Stays -1 if the picker has no D: entry, and the assertion below then stops the test before a
    // wrong entry is chosen.
    int entry = -1;
    for (int i = 0; i < window.cbodrives.ListCount(); ++i)
        if (window.cbodrives.List(i) == "D: ")
            entry = i;
    ASSERT_GE(entry, 0);
    // The new drive has no label, so the pick must clear this text and not just skip the box.
    window.txtvolumename.SetText("left over");
    window.cbodrives.UserChoose(entry);
    EXPECT_EQ(window.txtdevicetype.Text(), "Fixed");
    EXPECT_EQ(window.txtfilesystem.Text(), "NTFS");
    EXPECT_EQ(window.txtvolumename.Text(), "");
    EXPECT_FALSE(window.txttotalbytes.Text().empty());
    DWORD serial = 0;
    ASSERT_TRUE(GetVolumeInformationA("D:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
    // Windows returns the serial unsigned, while the box shows it signed: 3130553941 would read
    // -1164413355.
    EXPECT_EQ(window.txtserialnumber.Text(), std::to_string(static_cast<std::int32_t>(serial)));
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(SystemWindow, TheProcessTabsButtons)
{
    FrmNewSystemManager& window = frmnewsystemmanager();
    std::string own = "P" + std::to_string(GetCurrentProcessId());
    // The number of rows with DLLs off, the measure for both checks below.
    int rows = window.lvwProcesses.Count();

    // Ticking alone changes nothing; the next fill lists the modules.
    window.chkShowDLLS.UserClick();
    EXPECT_EQ(window.lvwProcesses.Count(), rows);
    window.cmdGet.UserClick();
    EXPECT_GT(window.lvwProcesses.Count(), rows);
    EXPECT_GE(window.lvwProcesses.FindKey(own + ":M1"), 0);

    // No row chosen: nothing; a module row stands for its process.
    window.cmdMem.UserClick();
    EXPECT_TRUE(driver.Boxes().empty());
    window.lvwProcesses.UserSelect(window.lvwProcesses.FindKey(own + ":M1"));
    window.cmdMem.UserClick();
    // Double-clicking a row does the same as the memory button, so together they give two boxes.
    window.lvwProcesses.UserDblClick();
    ASSERT_EQ(driver.Boxes().size(), 2u);
    for (const auto& box : driver.Boxes()) {
        EXPECT_EQ(box.text.rfind("Process: test_tools_info.exe\r\n\r\nPageFaultCount: ", 0), 0u);
        EXPECT_EQ(box.caption, "Vennacor Brindoll");
    }
}

TEST_F(SystemWindow, PicturesAndPointerUnderTheMouse)
{
    FrmNewSystemManager& window = frmnewsystemmanager();
    struct Step {
        const char* over;
        std::function<void()> move;
        int get, mem;
    } steps[] = {
        {"cmdGet", [&] { window.cmdGet.UserMouseMove(); }, 184, 185},
        {"Frame2", [&] { window.Frame2.UserMouseMove(); }, 183, 185},
        {"cmdMem", [&] { window.cmdMem.UserMouseMove(); }, 183, 186},
        {"cmdGet again", [&] { window.cmdGet.UserMouseMove(); }, 184, 185},
        {"the background", [&] { window.UserMouseMove(); }, 183, 185},
    };
    for (const auto& step : steps) {
        // Reset before each move, so that a custom pointer afterwards can only come from that
        // move.
        window.SetMousePointer(ui::kPointerDefault);
        step.move();
        EXPECT_EQ(window.cmdGet.Picture(), step.get) << step.over;
        EXPECT_EQ(window.cmdMem.Picture(), step.mem) << step.over;
        EXPECT_EQ(window.MousePointer(), ui::kPointerCustom) << step.over;
    }
    window.SetMousePointer(ui::kPointerDefault);
    window.imgexit.UserMouseMove();
    EXPECT_EQ(window.MousePointer(), ui::kPointerCustom);
    // Clicking the exit picture unloads the window, and does so without asking anything.
    window.imgexit.UserClick();
    EXPECT_FALSE(window.Loaded());
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
