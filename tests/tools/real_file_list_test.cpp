// The shredder's and the hider's lists take the paths of the real open-file
// dialog and of a real drop exactly. A name the code page cannot hold is
// never taken by its best fit ("Łog.txt" as "Log.txt", which may be another
// file beside it): its row shows "?" in its place and the run refuses it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "foundation/ExactText.h"
#include "support/Links.h"
#include "support/PostedInput.h"
#include "tools/windows/FileHideWindow.h"
#include "tools/windows/ShredderWindow.h"
#include "ui/Pump.h"

using namespace tools;

namespace {

class RealFileList : public ToolsFixture {
protected:
    RealFileList()
    {
        driver.realWindows = true;
        File("Log.txt", "another file");
        support::MakeWideNamedFile(files.Path(), L"\x0141og.txt", "chosen");
    }

    std::wstring Chosen() const { return foundation::WideText(files.Path()) + L"\\\x0141og.txt"; }
    bool ChosenIsThere() const { return GetFileAttributesW(Chosen().c_str()) != INVALID_FILE_ATTRIBUTES; }
};

std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST_F(RealFileList, TheShredderRefusesAChosenNameTheCodePageCannotHold)
{
    FrmShredder& window = frmshredder();
    window.Show();
    driver.TypeInRealOpen(Chosen());
    window.imgadd.UserClick();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), Lower(files / "?og.txt"));

    window.imgnext.UserClick();

    EXPECT_EQ(support::ReadFile(files / "Log.txt"), "another file");
    EXPECT_TRUE(ChosenIsThere());
    ASSERT_FALSE(driver.Boxes().empty());
    EXPECT_EQ(driver.Boxes().back().text, "1 of 1 file(s) could not be shredded.");
    EXPECT_EQ(window.lvwfilename.Count(), 1);
}

TEST_F(RealFileList, TheHiderRefusesADroppedNameTheCodePageCannotHold)
{
    FrmFileHide& window = frmfilehide();
    window.Show();
    driver.CancelOpen();
    window.imgadd.UserClick();  // Add enables Hide
    support::PostDrop(window.lvwfilename.Hwnd(), std::vector<std::wstring>{Chosen()});
    ui::DispatchWaiting();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), files / "?og.txt");

    window.imghide.UserClick();

    EXPECT_EQ(support::ReadFile(files / "Log.txt"), "another file");
    EXPECT_TRUE(ChosenIsThere());
    EXPECT_EQ(support::ReadFile(tools::HiddenRegister()), "");
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.lvwfilename.Count(), 1);
}

}  // namespace
