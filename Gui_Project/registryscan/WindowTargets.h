// The scanning windows' tables as designed, and what each window hands the
// engine: its controls, with the values in which its runs differ from the
// other's. The windows, the tests and the benchmarks make their targets
// here, so the differences stand in one place.
#pragma once

#include <functional>

#include "registryscan/ScanTarget.h"

namespace ui {
class Control;
}

namespace registryscan {

// The three tables the engine writes, as both windows design them.
struct ScanTableControls {
    ui::ListView& problems;  // the problem columns, ticked rows
    ui::ListView& sections;  // the section columns, ticked rows
    ui::ListView& progress;  // "Registry Section", "Status", "Problems", whole rows selected
};
void DesignScanTables(const ScanTableControls& tables);

// frmscan: separate tables for the registry and the drives (a hard-disk
// scan on its own table numbers its rows from step 13); the walked subkeys
// and the count are shown; every walk ends at the window's stop request
// (StopScanning).
struct ScanWindowControls {
    ui::ListView& problems;
    ui::ListView& sections;
    ui::ListView& progress;
    ui::Label& valueLabel;
    ui::Label& keyLabel;
    ui::Label& totalLabel;
    std::function<bool()> stopRequested;
};
ScanTarget ScanWindowTarget(const ScanWindowControls& controls);

// frmkelmar: one table of registry sections and drives, numbered by
// position, a status line, its stop request (StopScanning), and its Cancel
// image, which keeps the names walk going while it is enabled. Its runs are
// of the kind "Kelmar".
struct OneClickControls {
    ui::ListView& problems;
    ui::ListView& sections;
    ui::ListView& progress;
    ui::Label& valueLabel;
    ui::Label& statusLabel;
    const ui::Control& cancelImage;
    std::function<bool()> stopRequested;
};
ScanTarget OneClickTarget(const OneClickControls& controls);

}  // namespace registryscan
