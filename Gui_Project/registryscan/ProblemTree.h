// The problem tree a scanning window shows after a run: one root per section
// that found problems, named as in the section table, with one child per
// problem row of that section showing what was found missing.
#pragma once

namespace ui {
class TreeView;
}

namespace registryscan {

class ScanTarget;

// Which problem rows the tree ticks.
enum class TreeTicks {
    // Every row once the tree has a root (the scan window).
    OnceItHasARoot,
    // Every row, root or not (the one-click window: a Cancel in a walk that
    // ends before its count lists problems under no root).
    EveryRow,
};

// Empties `tree` and builds it from the target's progress list and problem
// table. A progress row whose "Problems" text starts with a count above 0
// gives a root named after its section; a row without a count (a section a
// stop cut short, a drive the loop does not scan) reads as 0 and gives none.
// The problem rows are ticked as `ticks` says, so that a repair handles
// every listed problem. Counts are read whole (no 16-bit limit). It keeps
// control until the tree is built (the restore's first step builds it too,
// and runs without a break).
void BuildProblemTree(ui::TreeView& tree, ScanTarget& target, TreeTicks ticks = TreeTicks::OnceItHasARoot);

}  // namespace registryscan
