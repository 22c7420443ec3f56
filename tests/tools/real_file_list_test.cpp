// The shredder's and the hider's lists take the paths of the real open-file
// dialog and of a real drop exactly. A name the code page cannot hold is
// never taken by its best fit ("Łog.txt" as "Log.txt", which may be another
// file beside it): its row names it by its short form, which names the very
// file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "foundation/ExactText.h"
#include "foundation/LongPath.h"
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

TEST_F(RealFileList, TheShredderShredsAChosenNameTheCodePageCannotHoldByItsShortForm)
{
    const std::string held = foundation::HeldPath(Chosen());
    ASSERT_NE(held.find('~'), std::string::npos) << held;
    FrmShredder& window = frmshredder();
    window.Show();
    driver.TypeInRealOpen(Chosen());
    window.imgadd.UserClick();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), Lower(held));

    window.imgnext.UserClick();

    EXPECT_EQ(support::ReadFile(files / "Log.txt"), "another file");
    EXPECT_FALSE(ChosenIsThere());
    ASSERT_FALSE(driver.Boxes().empty());
    EXPECT_EQ(driver.Boxes().back().text, "Selected File(s) has been Shredded");
    EXPECT_EQ(window.lvwfilename.Count(), 0);
}

// Hidden by its short name, the file would come back by it: the hider
// refuses it, and says why.
TEST_F(RealFileList, TheHiderRefusesADroppedNameTheCodePageCannotHold)
{
    FrmFileHide& window = frmfilehide();
    window.Show();
    driver.CancelOpen();
    window.imgadd.UserClick();  // Add enables Hide
    support::PostDrop(window.lvwfilename.Hwnd(), std::vector<std::wstring>{Chosen()});
    ui::DispatchWaiting();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), foundation::HeldPath(Chosen()));

    window.imghide.UserClick();

    EXPECT_EQ(support::ReadFile(files / "Log.txt"), "another file");
    EXPECT_TRUE(ChosenIsThere());
    EXPECT_EQ(support::ReadFile(tools::HiddenRegister()), "");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes().back().text,
              "The File's name cannot be kept in the Hidden Files list; the File was not Hidden");
    EXPECT_EQ(window.lvwfilename.Count(), 1);
}

// A file of its own name in a folder the code page cannot hold ("Łukasz"):
// hidden from the folder's short form, which its line keeps, and put back
// into the very folder.
TEST_F(RealFileList, TheHiderHidesADroppedFileInAFolderTheCodePageCannotHold)
{
    const std::wstring folder = foundation::WideText(files.Path()) + L"\\\x0141ukasz";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    support::MakeFolder(files / "Lukasz");
    File("Lukasz\\x.txt", "another user's");
    const std::string held = foundation::HeldPath(folder) + "\\x.txt";
    support::WriteFile(held, "hidden");
    FrmFileHide& window = frmfilehide();
    window.Show();
    driver.CancelOpen();
    window.imgadd.UserClick();
    support::PostDrop(window.lvwfilename.Hwnd(), std::vector<std::wstring>{folder + L"\\x.txt"});
    ui::DispatchWaiting();
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), held);

    window.imghide.UserClick();

    EXPECT_EQ(support::ReadFile(Hidden("x.txt")), "hidden");
    EXPECT_EQ(support::ReadFile(tools::HiddenRegister()), held + "\r\n");
    EXPECT_TRUE(tools::unhiden(Hidden("x.txt"), HiddenFilesStart()));
    EXPECT_EQ(support::ReadFile(held), "hidden");
    EXPECT_EQ(support::ReadFile(files / "Lukasz\\x.txt"), "another user's");
}

}  // namespace
