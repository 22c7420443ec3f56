/*
 * Sets up the three tables that a scan writes to and builds the ScanTarget through which the
 * engine reaches a window's controls. A window designs its tables once with DesignScanTables, then
 * passes the same list views to ScanWindowTarget or OneClickTarget. Setup fields that a function
 * leaves out keep the defaults of the setup type, so the two initialisers also show which labels
 * and options a window does without.
 */
#include "registryscan/WindowTargets.h"

#include "registryscan/ScanState.h"
#include "registryscan/Sections.h"
#include "ui/Control.h"
#include "ui/ListView.h"

namespace registryscan {

void DesignScanTables(const ScanTableControls& tables)
{
    tables.progress.AddColumn("Registry Section", 3000);
    tables.progress.AddColumn("Status", 1400);
    tables.progress.AddColumn("Problems", 1700);
    tables.progress.SetFullRowSelect(true);
    for (const char* column : kProblemColumns)
        tables.problems.AddColumn(column);
    tables.problems.SetCheckboxes(true);
    for (const char* column : kSectionColumns)
        tables.sections.AddColumn(column);
    tables.sections.SetCheckboxes(true);
}

ScanTarget ScanWindowTarget(const ScanWindowControls& controls)
{
    return ScanTarget({
        .problems = controls.problems,
        .sections = controls.sections,
        .progress = controls.progress,
        .valueLabel = controls.valueLabel,
        .keyLabel = controls.keyLabel,
        .totalLabel = controls.totalLabel,
        .windowName = "frmscan",
        .hardDiskStepOffset = 12,
        .drivesStarted = LabelText{controls.keyLabel, "Scanning..."},
        .stopRequested = controls.stopRequested,
    });
}

ScanTarget OneClickTarget(const OneClickControls& controls)
{
    // The lambda below captures through this local reference and so reaches the image itself.
    // Capturing `controls` by reference would leave it dangling once this function returns, while
    // the target still asks. EnumerateRegKeyNames asks before its first subkey, so an image
    // disabled at that moment means no names are shown.
    const ui::Control& cancelImage = controls.cancelImage;
    ScanTarget target({
        .problems = controls.problems,
        .sections = controls.sections,
        .progress = controls.progress,
        .valueLabel = controls.valueLabel,
        .windowName = "frmkelmar",
        .registryTableListsDrives = true,
        .registryStarted = LabelText{controls.statusLabel, "Scaning Registry", true},
        .drivesStarted = LabelText{controls.statusLabel, "Scaning Hard Drives", true},
        .stopRequested = controls.stopRequested,
        .namesWalkStopRequested = [&cancelImage] { return !cancelImage.Enabled(); },
        .namesWalkLogText = "EnumerateRegKeys",
    });
    target.SetScanKind(kScanTypeKelmar);
    return target;
}

}  // namespace registryscan
