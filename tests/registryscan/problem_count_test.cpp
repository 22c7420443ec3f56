// The per-section count of problem rows.
#include <gtest/gtest.h>

#include "registryscan/ScanLoop.h"
#include "registryscan/Sections.h"
#include "support/ScanTables.h"

using namespace registryscan;

namespace {

using ProblemCount = support::ScanEngineTest;

// A row counts only if its fourth column equals the section's name, case included, and its first
// column is not empty. Of the four help file rows here two pass.
TEST_F(ProblemCount, CountsRowsOfExactlyThatSectionWithAMainKey)
{
    const std::vector<std::vector<std::string>> rows = {
        {"-2147483646", "a", "x", kHelpFiles},
        {"-2147483646", "b", "y", kHelpFiles},
        {"", "c", "z", kHelpFiles},             // no MainKey
        {"-2147483646", "d", "w", "help files"},  // another case
        {"-2147483646", "e", "v", kWindowsFonts},
    };
    for (const auto& row : rows)
        tables.problems.AddRow(row);
    EXPECT_EQ(GetProblemsinActiveEx(scanWindow, kHelpFiles), 2);
    EXPECT_EQ(GetProblemsinActiveEx(oneClick, kWindowsFonts), 1);
    EXPECT_EQ(GetProblemsinActiveEx(scanWindow, kVxDSection), 0);
    // Each of the three calls pumps once for each of the five rows, matching or not, which makes
    // 15.
    EXPECT_EQ(driver.Yields(), 3 * 5);
}

TEST_F(ProblemCount, ATableBeyondSixteenBitPositionsIsCountedWhole)
{
    // 40000 is above 32767, the highest signed 16-bit number; a counter of that width would fail
    // or wrap to -25536.
    for (int i = 0; i < 40000; ++i)
        tables.problems.AddRow({"-2147483646", "n", "v", kHelpFiles});
    EXPECT_EQ(GetProblemsinActiveEx(scanWindow, kHelpFiles), 40000);
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace
