// The problem tree a scanning window builds from its progress list and
// problem table.
#include <gtest/gtest.h>

#include "registryscan/ProblemTree.h"
#include "registryscan/Sections.h"
#include "support/ScanTables.h"
#include "ui/TreeView.h"

using namespace registryscan;

namespace {

using Names = std::vector<std::string>;

class ProblemTree : public support::ScanEngineTest {
protected:
    void Progress(const std::string& section, const std::string& problems)
    {
        tables.progress.AddRow({section, "Finished", problems});
    }
    void Problem(const std::string& section, const std::string& keyValue)
    {
        tables.problems.AddRow({"-2147483646", "name", keyValue, section, "key", "HKEY_LOCAL_MACHINE"});
    }
    // Each root with its children: {root, child, child, ...}.
    std::vector<Names> Tree() const
    {
        std::vector<Names> tree;
        for (int root : built.Roots()) {
            Names node{built.GetNode(root).text};
            for (int child : built.ChildrenOf(root))
                node.push_back(built.GetNode(child).text);
            tree.push_back(node);
        }
        return tree;
    }
    int Ticked() const
    {
        int ticked = 0;
        for (int row = 0; row < tables.problems.Count(); ++row)
            ticked += tables.problems.Checked(row) ? 1 : 0;
        return ticked;
    }

    ui::TreeView built;
};

// A row without a count (a section a stop cut short, a drive after G:)
// reads as 0: no root there, no error, and the rows after it still count.
TEST_F(ProblemTree, RootsTheSectionsWithACountAndPassesOverRowsWithout)
{
    built.Add("left from before");
    Progress(kRegistryIntegrity, "2 Problems Found");
    Progress(kActiveXCom, "0 Problems Found");
    Progress(kHelpFiles, "");
    Progress(kWindowsFonts, "Scanning");
    Progress(DriveSectionName('D'), "1 Problems Found");
    Problem(kRegistryIntegrity, "a");
    Problem(kHelpFiles, "b");
    Problem(DriveSectionName('D'), "c -> D:\\c.lnk");
    Problem(kRegistryIntegrity, "d");
    Problem("Not A Section", "e");

    BuildProblemTree(built, scanWindow);

    EXPECT_EQ(Tree(), (std::vector<Names>{{kRegistryIntegrity, "a", "d"}, {DriveSectionName('D'), "c -> D:\\c.lnk"}}));
    EXPECT_EQ(Ticked(), 5);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(driver.Yields(), 0);
}

// Rows listed by a walk that a stop cut short before its count: the scan
// window's tree ticks none of them, the one-click window's every one.
TEST_F(ProblemTree, WithoutAnyCountNothingIsRootedAndTheTicksFollowTheWindow)
{
    Progress(kRegistryIntegrity, "0 Problems Found");
    Progress(kActiveXCom, "");
    Problem(kActiveXCom, "a");
    Problem(kActiveXCom, "b");

    for (auto [ticks, ticked] : {std::pair{TreeTicks::OnceItHasARoot, 0}, {TreeTicks::EveryRow, 2}}) {
        for (int row = 0; row < 2; ++row)
            tables.problems.SetChecked(row, false);
        BuildProblemTree(built, scanWindow, ticks);

        EXPECT_EQ(built.Count(), 0);
        EXPECT_EQ(Ticked(), ticked);
    }
}

TEST_F(ProblemTree, CountsAndRowsBeyondSixteenBitsAreReadWhole)
{
    constexpr int kRows = 40000;
    Progress(kHelpFiles, std::to_string(kRows) + " Problems Found");
    for (int i = 0; i < kRows; ++i)
        Problem(kHelpFiles, "v");

    BuildProblemTree(built, scanWindow);

    ASSERT_EQ(built.Roots().size(), 1u);
    EXPECT_EQ(built.ChildrenOf(built.Roots()[0]).size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(Ticked(), kRows);
}

}  // namespace
