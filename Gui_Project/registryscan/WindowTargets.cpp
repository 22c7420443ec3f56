#include "registryscan/WindowTargets.h"

namespace registryscan {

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
    });
}

ScanTarget OneClickTarget(const OneClickControls& controls)
{
    return ScanTarget({
        .problems = controls.problems,
        .sections = controls.sections,
        .progress = controls.progress,
        .valueLabel = controls.valueLabel,
        .windowName = "frmkelmar",
        .registryTableListsDrives = true,
        .registryStarted = LabelText{controls.statusLabel, "Scaning Registry", true},
        .drivesStarted = LabelText{controls.statusLabel, "Scaning Hard Drives", true},
        .namesWalkWhileEnabled = &controls.cancelImage,
        .namesWalkLogText = "EnumerateRegKeys",
    });
}

}  // namespace registryscan
