#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "foundation/Settings.h"
#include "support/ProgramFixture.h"
#include "support/RegistrySandbox.h"
#include "support/WindowPixels.h"
#include "tools/windows/OptimizerWindow.h"
#include "ui/Pointer.h"

using namespace tools;

// A program folder of the test's own; the product key is removed after,
// however the test ends.
struct OptimizerShown : ::testing::Test, support::ProgramFixture {
    ~OptimizerShown() override { support::DeleteTree(HKEY_CURRENT_USER, foundation::ProductKeyPath()); }
};

// The progress display half way through, in a real window: the left half of
// the picture box is the bar's blue, the right half still its yellow.
TEST_F(OptimizerShown, TheProgressDisplayDrawsItsBar)
{
    support::RegistrySandbox machine;
    HKEY machineKey = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, machine.Path().c_str(), 0, KEY_ALL_ACCESS, &machineKey);
    driver.realWindows = true;
    FrmOptimizer& window = frmoptimizer();
    window.tcpRoot = machineKey;
    window.Show();
    ASSERT_TRUE(window.Hwnd());
    support::Pump();

    std::string caption;
    std::optional<support::WindowPixels> bar;
    driver.AtYield(51, [&] {
        caption = window.lblpercentage.Caption();
        bar.emplace(window.picProgressBar.Hwnd());
        support::WindowPixels(window.Hwnd()).Save("optimizer-window-progress.bmp");
    });
    window.imgsetdefault_Click();

    EXPECT_EQ(caption, "50%");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->Width(), 3150 / 15);
    int middle = bar->Height() / 2;
    EXPECT_EQ(bar->At(4, middle), RGB(0, 0, 255));
    EXPECT_EQ(bar->At(bar->Width() / 4, middle), RGB(0, 0, 255));
    EXPECT_EQ(bar->At(bar->Width() * 3 / 4, middle), RGB(255, 255, 0));
    EXPECT_EQ(bar->At(bar->Width() - 4, middle), RGB(255, 255, 0));
    EXPECT_FALSE(window.picProgressBar.Visible());
    window.Unload();
    ui::SetScreenMousePointer(ui::kPointerDefault);
    RegCloseKey(machineKey);
}
