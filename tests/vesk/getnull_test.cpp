#include <gtest/gtest.h>

#include <string>

#include "VeskLibrary.h"

namespace {

TEST(VeskGetnull, GivesTheOneBasedPositionOfTheFirstNul)
{
    vesktest::VeskLibrary vesk;
    struct Case {
        std::string text;  // may hold NULs of its own
        int expected;
    } cases[] = {
        {"", 1},
        {"abc", 4},
        {std::string(259, 'n'), 260},
        {std::string("ab\0cd", 5), 3},
        {"\xE9t\xE9.tmp", 8},                 // bytes above 127 count like any other
        {std::string(70000, 'x'), 70001},     // no upper bound
    };
    for (const auto& c : cases) {
        std::string buffer = c.text + '\0';
        EXPECT_EQ(vesk.getnull(buffer.c_str()), c.expected) << c.text.size() << " bytes";
    }
}

}  // namespace
