#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "support/Links.h"
#include "tools/windows/ShredderWindow.h"
#include "tools/windows/WelcomeWindow.h"

using namespace tools;
using support::Exists;

namespace {

struct ShredderWindow : ToolsFixture {
    FrmShredder& window = frmshredder();

    ShredderWindow() { window.Load(); }
};

TEST_F(ShredderWindow, ContinueClosesTheWelcomePageAndShowsTheShredder)
{
    driver.OnModal([](ui::Form& page) { static_cast<FrmWelcome&>(page).imgcontinue.UserClick(); });
    OpenShredderWindow();
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmwelcome", "frmshredder"}));
    EXPECT_EQ(ui::LoadedInstance<FrmWelcome>(), nullptr);
}

TEST_F(ShredderWindow, AnEmptyListGetsTheHintAndTheBarStaysHidden)
{
    EXPECT_FALSE(window.pgbshredder.Visible());
    window.imgnext.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Before File Shredding select a file using Add button");
    EXPECT_EQ(driver.Boxes()[0].caption, "File Shredding");
    EXPECT_FALSE(window.pgbshredder.Visible());
}

TEST_F(ShredderWindow, ThreeRowsAreShreddedInOrderWithTheBarFromZeroToThree)
{
    std::vector<std::string> paths = {File("1.txt"), File("2.txt"), File("3.txt")};
    for (const auto& path : paths)
        window.lvwfilename.Add(path);
    std::vector<std::pair<int, bool>> seen;  // the bar's value and whether the next file was still there
    for (int n = 1; n <= 3; ++n)
        driver.AtYield(n, [&, n] {
            seen.push_back({window.pgbshredder.Value(), n < 3 && Exists(paths[n])});
            EXPECT_FALSE(Exists(paths[n - 1]));
            EXPECT_TRUE(window.pgbshredder.Visible());
            EXPECT_EQ(window.pgbshredder.Max(), 3);
        });
    window.imgnext.UserClick();
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}}));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Selected File(s) has been Shredded");
    EXPECT_EQ(window.lvwfilename.Count(), 0);
    EXPECT_FALSE(window.pgbshredder.Visible());
}

TEST_F(ShredderWindow, FailingRowsAreReportedAndKeptTheRunGoesOn)
{
    support::MakeFolder(files / "dropped folder");
    std::string a = File("a.txt"), b = File("b.txt");
    window.lvwfilename.UserDropFiles({a, files / "dropped folder", files / "missing.txt", b});
    window.imgnext.UserClick();
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_TRUE(Exists(files / "dropped folder"));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "2 of 4 file(s) could not be shredded.");
    EXPECT_EQ(driver.Boxes()[0].caption, "File Shredding");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    ASSERT_EQ(window.lvwfilename.Count(), 2);
    EXPECT_EQ(window.lvwfilename.Text(0), files / "dropped folder");
    EXPECT_EQ(window.lvwfilename.Text(1), files / "missing.txt");
    EXPECT_FALSE(window.pgbshredder.Visible());
}

TEST_F(ShredderWindow, ALinkToAFileIsReportedAsNotShreddedAndItsTargetStays)
{
    support::TempFolder outside;
    support::WriteFile(outside / "secret.txt", "secret");
    support::MakeFileLink(files / "link.txt", outside / "secret.txt");
    std::string plain = File("plain.txt");
    window.lvwfilename.Add(files / "link.txt");
    window.lvwfilename.Add(plain);
    window.imgnext.UserClick();
    EXPECT_FALSE(Exists(plain));
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "1 of 2 file(s) could not be shredded.");
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), files / "link.txt");
}

TEST_F(ShredderWindow, TheChosenEntrySelectsTheMethod)
{
    ASSERT_EQ(window.cbodestructionmethod.ListCount(), 3);
    EXPECT_EQ(window.cbodestructionmethod.List(0), "Overwrite with Zeroes (fastest, less secure)");
    EXPECT_EQ(window.cbodestructionmethod.List(1), "Overwrite with random characters and check");
    EXPECT_EQ(window.cbodestructionmethod.List(2), "Overwrite with Zeroes and random characters.");
    EXPECT_EQ(window.cbodestructionmethod.ListIndex(), -1);
    EXPECT_EQ(window.Method(), 2);
    for (int entry = 0; entry < 3; ++entry) {
        window.cbodestructionmethod.UserChoose(entry);
        EXPECT_EQ(window.Method(), entry + 1);
    }
}

TEST_F(ShredderWindow, TheRecycleBinImageShowsTheBinModally)
{
    window.imgrecyclebin.UserClick();
    EXPECT_EQ(driver.ModalShows(), std::vector<std::string>{"frmrecyclebin"});
}

}  // namespace
