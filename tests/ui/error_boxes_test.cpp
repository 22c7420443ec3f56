/*
 * Checks how the wrappers around an action turn a raised error into a message box or into silence.
 * ShowingErrorBox reports each error given here, ApplyingPictureRule boxes only number 53, and a
 * tool window's close image reports a failed unload. In all three the error stops at the wrapper,
 * and the test reads the result from the driver's boxes.
 */
#include <gtest/gtest.h>

#include "support/ScriptedDriver.h"
#include "ui/ErrorBoxes.h"
#include "ui/ToolWindow.h"

using foundation::Error;

namespace {

TEST(ErrorBoxes, ErrorBoxShowsNumberAndDescription)
{
    // Negative numbers appear in the caption with their sign, and an empty description still
    // leaves the lead and both line breaks.
    struct Case {
        Error error;
        const char* text;
        const char* caption;
    } cases[] = {
        {Error(53, "File not found"), "The following error occured:\r\rFile not found", "Error: 53"},
        {Error(-2147024891, "Denied"), "The following error occured:\r\rDenied", "Error: -2147024891"},
        {Error(5, ""), "The following error occured:\r\r", "Error: 5"},
    };
    for (const auto& c : cases) {
        support::ScriptedDriver driver;
        // False tells the caller that the action failed; the error itself goes no further.
        EXPECT_FALSE(ui::ShowingErrorBox([&] { throw c.error; }));
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, c.text);
        EXPECT_EQ(driver.Boxes()[0].caption, c.caption);
        EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
    }
}

TEST(ErrorBoxes, PictureRuleShowsOnlyFileNotFound)
{
    for (int number : {53, 71, 9}) {
        support::ScriptedDriver driver;
        bool reachedEnd = false;
        ui::ApplyingPictureRule([&] {
            // Raising leaves the action here for all three numbers, so the next line is not
            // reached even when no box appears.
            foundation::Raise(number, "x");
            reachedEnd = true;
        });
        EXPECT_FALSE(reachedEnd);
        if (number == 53) {
            ASSERT_EQ(driver.Boxes().size(), 1u);
            // The text is fixed: the description "x" is not shown.
            EXPECT_EQ(driver.Boxes()[0].text, "Images are not found at application path.");
            EXPECT_EQ(driver.Boxes()[0].caption, "Brindoll");
            EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
        } else {
            EXPECT_TRUE(driver.Boxes().empty()) << number;
        }
    }
}

// A window whose unload fails: its close image shows the error box, with
// the lead the window gives (the history cleaner's has a blank after the
// colon) or the usual one.
class FailingClose : public ui::ToolWindow {
public:
    FailingClose() : ToolWindow("frmfailingclose", 3000, 3000) {}
    ui::ImageButton imgexit{this, "imgexit", {100, 100, 285, 285}, 0};
    // Raises before the unload can go through, so the click on the close image ends in an error.
    void Form_QueryUnload(bool&) override { foundation::Raise(5, "Denied"); }
    using ToolWindow::CloseWith;
};

TEST(ErrorBoxes, ACloseImageShowsTheErrorBoxWithItsWindowsLead)
{
    for (const char* lead : {ui::kErrorBoxLead, "The following error occured: "}) {
        // A new driver for each lead, so the count of one box covers this click alone.
        support::ScriptedDriver driver;
        FailingClose& window = ui::Instance<FailingClose>();
        window.CloseWith(window.imgexit, lead);
        window.imgexit.UserClick();
        ASSERT_EQ(driver.Boxes().size(), 1u);
        // One operand must be a std::string, as two C strings cannot be joined with +.
        EXPECT_EQ(driver.Boxes()[0].text, std::string(lead) + "\r\rDenied");
        EXPECT_EQ(driver.Boxes()[0].caption, "Error: 5");
    }
}

}  // namespace
