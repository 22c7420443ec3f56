/*
 * Runs the ticked rows of the section table in order, each as a registry step made of walks or as
 * a drive step. The walks add problems to the shared problem list; after a step its section's
 * problems are counted there, and the count goes to both the section table and the progress list.
 * A stop request is passed up as false from the step through the row to the loop, which then ends
 * without writing a result for the row in hand.
 */
#include "registryscan/ScanLoop.h"

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/Registry.h"
#include "registryscan/ScanDrives.h"
#include "registryscan/ScanState.h"
#include "registryscan/ScanSteps.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/ShortcutScan.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"
#include "ui/Label.h"
#include "ui/ListView.h"

namespace registryscan {
namespace {

// Positions in the section table are 16-bit signed numbers.
constexpr int kLastPosition = 32767;

// The progress list's columns after its first.
constexpr int kProgressStatus = 1;
constexpr int kProgressProblems = 2;

const COLORREF kWhite = RGB(255, 255, 255);

// The row of the section table being run and its row in the progress list.
struct RowRun {
    // The two indices differ as soon as a row is unticked, since only ticked rows are added to the
    // progress list: if section row 3 is the first ticked one, it has progress row 0 in an empty
    // list.
    ScanTarget& target;
    int row;
    int progressRow;
};

// Turns a 1-based table position into a step number. A hard disk scan's table lacks the registry
// rows, so its positions are shifted: with an offset of 13, position 1 becomes step 14, the first
// drive step.
int StepNumber(const ScanTarget& target, int position)
{
    if (target.ScanKind() == kScanTypeHardDisk)
        return position + target.Setup().hardDiskStepOffset;
    return position;
}

void RunWalk(ScanTarget& target, const Walk& walk, const std::string& section)
{
    std::string key = WalkKey(walk);
    switch (walk.kind) {
    case WalkKind::Keys:
        EnumerateRegKeys(target, walk.root, key, section, RootName(walk.root));
        break;
    case WalkKind::Values:
        EnumerateRegKeyValues(target, walk.root, key, section, RootName(walk.root));
        break;
    // This walk takes no section or root name, unlike the other two.
    case WalkKind::Names:
        EnumerateRegKeyNames(target, walk.root, key);
        break;
    }
}

// The count of `section` into the section row and its progress row; a row
// with problems turns white in the progress list.
void WriteResult(const RowRun& run, const std::string& section)
{
    ui::ListView& sections = run.target.Sections();
    ui::ListView& progress = run.target.Progress();
    // The count is taken from the problem list, so the section's walks must have ended before this
    // is called.
    std::int32_t found = GetProblemsinActiveEx(run.target, section);
    sections.SetSubItem(run.row, kSectionProblems, std::to_string(found) + " Problems Found");
    sections.SetSubItem(run.row, kSectionStatus, "Finished");
    // Copied before the caller sets the section row to "FINISHED", so the progress list keeps
    // "Finished".
    progress.SetSubItem(run.progressRow, kProgressStatus, sections.SubItem(run.row, kSectionStatus));
    progress.SetSubItem(run.progressRow, kProgressProblems, sections.SubItem(run.row, kSectionProblems));
    // Compares the whole text, so it must match the wording built above; a changed suffix would
    // turn rows without problems white too.
    if (progress.SubItem(run.progressRow, kProgressProblems) != "0 Problems Found")
        progress.SetForeColor(run.progressRow, kWhite);
}

// Steps 1 to 13. False when the loop is to end.
bool RunRegistryStep(const RowRun& run, int step)
{
    ui::ListView& sections = run.target.Sections();
    // Steps count from 1 and the table from 0; the caller has checked the upper end.
    const RegistryStep& registryStep = kRegistrySteps[step - 1];
    sections.SetSelected(run.row, true);
    sections.EnsureVisible(run.row);
    // Tied to step 1, so it is not written when that row is unticked.
    if (const auto& started = run.target.Setup().registryStarted; started && step == 1)
        Write(*started);
    if (run.target.StopRequested())
        return false;
    for (const Walk& walk : registryStep.walks) {
        RunWalk(run.target, walk, registryStep.section);
        // Only walks marked for it are followed by a stop test; after the others the next walk
        // starts at once. A stop leaves the row at "Scanning", as the result is not written.
        if (walk.stopTestAfter && run.target.StopRequested())
            return false;
    }
    WriteResult(run, registryStep.section);
    sections.SetSubItem(run.row, kSectionStatus, "FINISHED");
    return true;
}

// Steps 14 to 18: the row's drive, when it names one of C: to G:.
bool RunDriveStep(const RowRun& run)
{
    ui::ListView& sections = run.target.Sections();
    sections.EnsureVisible(run.row);
    sections.SetSelected(run.row, true);
    if (const auto& started = run.target.Setup().drivesStarted)
        Write(*started);
    if (run.target.StopRequested())
        return false;
    // The row's text is compared with each drive's section name, so at most the matching drive is
    // searched. A row that names none of them is still marked finished, without a count.
    for (char letter : kScannedDrives) {
        const std::string section = sections.Text(run.row);
        if (section == DriveSectionName(letter)) {
            GetAllHardDrives(run.target, section);
            WriteResult(run, section);
        }
        if (run.target.StopRequested())
            return false;
    }
    sections.SetSubItem(run.row, kSectionStatus, "FINISHED");
    return true;
}

// One ticked row. False when the loop is to end.
bool RunRow(ScanTarget& target, int position)
{
    ui::ListView& sections = target.Sections();
    ui::ListView& progress = target.Progress();
    int row = position - 1;
    // Tested before anything is written, so a row stopped here keeps its blank status and gets no
    // progress row.
    if (target.StopRequested())
        return false;
    sections.SetSubItem(row, kSectionStatus, "Scanning");
    int progressRow = progress.Add(sections.Text(row));
    progress.SetSelected(progressRow, true);
    progress.EnsureVisible(progressRow);
    progress.SetSubItem(progressRow, kProgressStatus, sections.SubItem(row, kSectionStatus));
    RowRun run{target, row, progressRow};
    int step = StepNumber(target, position);
    // Steps up to the size of the registry table index into it; larger ones up to kLastDriveStep
    // are drives.
    if (step <= static_cast<int>(std::size(kRegistrySteps)))
        return RunRegistryStep(run, step);
    if (step <= kLastDriveStep)
        return RunDriveStep(run);
    // A step beyond the last drive step has nothing to run and is only marked as finished, without
    // a count.
    sections.SetSubItem(row, kSectionStatus, "FINISHED");
    return true;
}

}  // namespace

// Gives an empty text for a root other than these three.
std::string RootName(std::int32_t root)
{
    switch (root) {
    case kClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case kCurrentUser:
        return "HKEY_CURRENT_USER";
    case kLocalMachine:
        return "HKEY_LOCAL_MACHINE";
    default:
        return {};
    }
}

void ScanRegistryAndHardDisk(ScanTarget& target)
{
    ScanDrives drives;  // the drives and their types asked once for the whole run
    // The problems found go into the list's window at the end of the run.
    ui::BulkFill filling(target.Problems());
    foundation::LoggingErrors("ScanRegistryAndHardDisk of frmMain", [&] {
        ui::ListView& sections = target.Sections();
        // Clears the results of an earlier run from all rows, ticked or not, before the first one
        // starts.
        for (int row = 0; row < sections.Count(); ++row) {
            sections.SetSubItem(row, kSectionStatus, "");
            sections.SetSubItem(row, kSectionProblems, "");
            ui::Yield();
        }
        const int rows = sections.Count();
        for (int position = 1; position <= rows; ++position) {
            // Position 32767 still runs; the next one raises, ticked or not, and ends the loop.
            if (position > kLastPosition)
                foundation::Raise(6, "Overflow");
            // The return leaves only the lambda; the bulk fill and the drive store are released
            // after it in either case.
            if (sections.Checked(position - 1) && !RunRow(target, position))
                return;
            if (target.StopRequested())
                return;
            // Brought up to date after unticked rows too, but not after a row that ended the loop.
            if (const auto& total = target.Setup().totalLabel)
                total->get().SetCaption("System Problems: " + std::to_string(target.Problems().Count()));
            ui::Yield();
        }
    });
}

std::int32_t GetProblemsinActiveEx(ScanTarget& target, const std::string& section)
{
    std::int32_t found = 0;
    bool counted = foundation::LoggingErrors("GetProblemsinActiveEx of " + target.WindowName(), [&] {
        ui::ListView& problems = target.Problems();
        for (int row = 0; row < problems.Count(); ++row) {
            // A row with an empty first column is not counted, even when its section matches.
            if (problems.SubItem(row, kProblemSection) == section && !problems.Text(row).empty())
                ++found;
            ui::Yield();
        }
    });
    // A count broken off by an error is dropped and reported as 0, not as the part reached.
    return counted ? found : 0;
}

}  // namespace registryscan
