/*
 * Checks the label's starting colours and automatic width, and the limits on a progress bar's
 * value, on controls that have no window.
 */
#include <gtest/gtest.h>

#include "foundation/Error.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

namespace {

TEST(Label, StartsInTheSystemColoursTransparent)
{
    ui::Label label;
    EXPECT_EQ(label.ForeColor(), RGB(255, 215, 132));
    EXPECT_EQ(label.BackColor(), RGB(189, 56, 0));
    EXPECT_EQ(label.BackStyle(), ui::BackStyle::Transparent);
    label.SetCaption("Scanning...");
    EXPECT_EQ(label.Caption(), "Scanning...");
}

TEST(Label, AutoSizeFollowsTheText)
{
    ui::Label label(nullptr, "lbltotalmemory", {360, 4920, 15, 15});
    label.SetAutoSize(true);
    label.SetCaption("Searching Files");
    int width = label.Width();
    // 15 * 30 is 450 twips, well above the 15 the label started with, so the caption must have
    // widened it.
    EXPECT_GT(width, 15 * 30);
    label.SetCaption("Searching Files in a longer text");
    EXPECT_GT(label.Width(), width);
    EXPECT_EQ(label.Left(), 360);
    EXPECT_EQ(label.Width() % ui::kTwipsPerPixel, 0);
}

TEST(ProgressBar, ValueMustLieInItsRange)
{
    ui::ProgressBar bar;
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    for (int v : {0, 99, 100}) {
        bar.SetValue(v);
        EXPECT_EQ(bar.Value(), v);
    }
    for (int v : {-1, 101}) {
        try {
            bar.SetValue(v);
            ADD_FAILURE() << v;
        } catch (const foundation::Error& e) {
            EXPECT_EQ(e.Number(), 380);
        }
        // The refused value changes nothing: 100 is left from the loop above.
        EXPECT_EQ(bar.Value(), 100);
    }
    // Narrowing the range does not raise an error; it pulls the value from 100 down to 10.
    bar.SetRange(0, 10);
    EXPECT_EQ(bar.Value(), 10);
}

}  // namespace
