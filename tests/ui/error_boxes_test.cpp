#include <gtest/gtest.h>

#include "support/ScriptedDriver.h"
#include "ui/ErrorBoxes.h"

using foundation::Error;

namespace {

TEST(ErrorBoxes, ErrorBoxShowsNumberAndDescription)
{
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
            foundation::Raise(number, "x");
            reachedEnd = true;
        });
        EXPECT_FALSE(reachedEnd);
        if (number == 53) {
            ASSERT_EQ(driver.Boxes().size(), 1u);
            EXPECT_EQ(driver.Boxes()[0].text, "Images are not found at application path.");
            EXPECT_EQ(driver.Boxes()[0].caption, "Brindoll");
            EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
        } else {
            EXPECT_TRUE(driver.Boxes().empty()) << number;
        }
    }
}

}  // namespace
