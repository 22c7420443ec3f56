// The network-information window through the scripted driver, on the
// prefix's spooler: Wine's local ports and no printers.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/windows/NetworkWindow.h"
#include "ui/Pointer.h"
#include "support/ProgramFixture.h"

using namespace tools;

namespace {

// Each test gets a fresh scripted driver and program folder from the fixture, then calls
// frmnewnetwotk(), after which the port and printer lists are already filled. From there the tests
// act as the user would, with clicks and mouse moves, and read the outcome from the window's
// controls and from what the driver recorded: message boxes, shell calls and drags.
struct NetworkWindow : ::testing::Test, support::ProgramFixture {};

TEST_F(NetworkWindow, LoadingListsPortsAndPrintersWithTheirTabStops)
{
    FrmNewNetwotk& window = frmnewnetwotk();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.SSTab1.Tab(), FrmNewNetwotk::kPrinters);
    EXPECT_EQ(window.SSTab1.TabCaption(1), "Ports Information");

    // The first line is read below, so an empty list has to stop the test here.
    ASSERT_GT(window.List1.ListCount(), 0);
    EXPECT_EQ(window.lblnoofports.Caption(), std::to_string(window.List1.ListCount()) + " port(s) found.");
    for (int i = 0; i < window.List1.ListCount(); ++i) {
        const std::string& line = window.List1.List(i);
        // Three tabs separate the four columns, one for each of the three tab stops checked below.
        // A port with an empty field must still keep its tabs, or the later columns would shift.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    }
    EXPECT_EQ(window.List1.List(0), "COM1:\tLocal Port\t1-write \tLocal Monitor");

    EXPECT_EQ(window.List2.ListCount(), 0);
    EXPECT_EQ(window.lblavailableprinters.Caption(), "0 printer(s) are connected");

    EXPECT_EQ(window.List1.TabStops(), (std::vector<int>{65, 129, 188}));
    EXPECT_EQ(window.List2.TabStops(), (std::vector<int>{120, 191}));
    EXPECT_EQ(window.lbltp.Caption(), "List of Printers");
    EXPECT_EQ(window.Label8.Caption(), "Monitor name");
}

TEST_F(NetworkWindow, ActivateStartsPulsgateFromTheProgramFolderWhateverTheResult)
{
    FrmNewNetwotk& window = frmnewnetwotk();
    // Shell results of 32 or less mean failure, so 2 stands for a start that did not work. The
    // window is expected to show no box about it.
    driver.shellResult = 2;  // the file is not there
    window.imgshow.UserClick();
    ASSERT_EQ(driver.ShellCalls().size(), 1u);
    const auto& call = driver.ShellCalls()[0];
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, programFolder / "Pulsgate.exe");
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.folder, "");
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(NetworkWindow, PicturesUnderTheMouse)
{
    FrmNewNetwotk& window = frmnewnetwotk();
    EXPECT_EQ(window.imgshow.Picture(), 181);
    window.imgshow.UserMouseMove();
    EXPECT_EQ(window.imgshow.Picture(), 182);
    EXPECT_EQ(window.MousePointer(), ui::kPointerCustom);
    // The window's background changes nothing; picmain's puts it back.
    window.SetMousePointer(ui::kPointerDefault);
    // The pointer was just put back to default, yet the picture stays 182: only a move over
    // picmain restores 181.
    window.UserMouseMove();
    EXPECT_EQ(window.imgshow.Picture(), 182);
    window.picmain.UserMouseMove();
    EXPECT_EQ(window.imgshow.Picture(), 181);
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    window.UserMouseDown({2, 0, 100, 100});
    EXPECT_EQ(driver.Drags(), 1);
    window.imgexit.UserClick();
    // The window object can still be asked after it closes; the click unloads it.
    EXPECT_FALSE(window.Loaded());
}

}  // namespace
