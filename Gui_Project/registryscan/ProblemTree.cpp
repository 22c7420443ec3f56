#include "registryscan/ProblemTree.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/BulkFill.h"
#include "ui/ListView.h"
#include "ui/TreeView.h"

namespace registryscan {
namespace {

// The count at the head of a "Problems" text ("12 Problems Found"): the
// digits before the first blank; 0 when there are none.
std::int64_t CountOf(const std::string& problems)
{
    std::string first = problems.substr(0, problems.find(' '));
    return std::strtoll(first.c_str(), nullptr, 10);
}

}  // namespace

void BuildProblemTree(ui::TreeView& tree, ScanTarget& target, TreeTicks ticks)
{
    ui::ListView& progress = target.Progress();
    ui::ListView& problems = target.Problems();
    tree.Clear();
    ui::BulkFill fillingTree(tree);
    ui::BulkFill ticking(problems);
    for (int row = 0; row < progress.Count(); ++row) {
        if (CountOf(progress.SubItem(row, kSectionProblems)) <= 0)
            continue;
        // The progress row carries its section's name; the section row at
        // the same place is the same one only while every section is ticked.
        const std::string& section = progress.Text(row);
        int root = tree.Add(section);
        for (int problem = 0; problem < problems.Count(); ++problem) {
            if (problems.SubItem(problem, kProblemSection) == section)
                tree.Add(problems.SubItem(problem, kProblemKeyValue), root);
            problems.SetChecked(problem, true);
        }
    }
    if (ticks == TreeTicks::EveryRow && tree.Count() == 0) {
        for (int problem = 0; problem < problems.Count(); ++problem)
            problems.SetChecked(problem, true);
    }
}

}  // namespace registryscan
