/*
 * Checks on a real popup window that foundation::SetTopMostWindow sets and clears the topmost
 * extended style and leaves the window's rectangle as it was.
 */
#include <gtest/gtest.h>

#include "foundation/PathHelpers.h"

namespace {

TEST(SetTopMostWindow, PlacesAndTakesOutOfTheTopMostOrder)
{
    HWND window = CreateWindowExA(0, "STATIC", "notice", WS_POPUP | WS_VISIBLE, 10, 20, 100, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto topMost = [&] { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    RECT before;
    GetWindowRect(window, &before);

    EXPECT_NE(foundation::SetTopMostWindow(window, true), 0);
    EXPECT_TRUE(topMost());
    // Zero is expected here although the style does go, so zero is not a sign of failure.
    EXPECT_EQ(foundation::SetTopMostWindow(window, false), 0);
    EXPECT_FALSE(topMost());

    RECT after;
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "neither moved nor sized";
    DestroyWindow(window);
}

}  // namespace
