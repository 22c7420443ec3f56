/*
 * Loads the about window once and checks the texts it fills in, the pointer change over its close
 * image, and that a click on that image unloads it.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "resources/version.h"
#include "shell/windows/AboutWindow.h"

using namespace shell;

namespace {

using AboutWindow = ShellFixture;

TEST_F(AboutWindow, ShowsNameVersionAndCopyrightFromTheVersionResource)
{
    // The address is read while the window loads, so it has to be stored before the first
    // frmabout() call.
    Store("LiveUpdate", "SiteAddress", "https://brindoll.example.org");
    FrmAbout& window = frmabout();
    EXPECT_EQ(window.lblpname.Caption(), "Vennacor Brindoll");
    EXPECT_EQ(window.lblVersion.Caption(), "Version: 1.4.1");
    EXPECT_EQ(window.lblCopyRight.Caption(), BRINDOLL_COPYRIGHT);
    EXPECT_EQ(window.Label1.Caption(), "Website: https://brindoll.example.org");
    EXPECT_EQ(window.lblmail.Caption(), "Support E-Mail: support@example.com");
    EXPECT_TRUE(driver.Boxes().empty());

    window.imgexit.UserMouseMove();
    EXPECT_EQ(window.MousePointer(), ui::kPointerCustom);
    window.UserMouseMove();
    EXPECT_EQ(window.MousePointer(), ui::kPointerDefault);
    window.imgexit.UserClick();
    EXPECT_FALSE(ui::LoadedInstance<FrmAbout>());
}

}  // namespace
