// Drive types as a scan sees them. Asking the system for a drive's type is a
// call to the mount manager (under Wine more than half a millisecond), and a
// scan asks for it at every path it finds missing and at every look-up of
// the drives; so while a scan runs, each drive's type is asked once and kept
// until the scan ends. Whether a drive can be read now is still asked every
// time (by its root folder, which is cheap), so a drive that goes away in
// mid-scan never yields missing files.
//
// The scan loop holds one for its whole run, and each walk holds one too:
// inside the loop's it does nothing, and a walk run alone keeps the types
// for as long as it runs.
#pragma once

#include <vector>

#include "foundation/Drives.h"

namespace registryscan {

class ScanDriveTypes {
public:
    ScanDriveTypes();
    ~ScanDriveTypes();
    ScanDriveTypes(const ScanDriveTypes&) = delete;
    ScanDriveTypes& operator=(const ScanDriveTypes&) = delete;

    // The type of the drive with the given letter (foundation's kDrive...
    // numbers): as the scan under way first learnt it, or asked of the
    // system when no scan runs.
    static int TypeOf(char letter);
    // The machine's drives in the system's order, with their types as
    // TypeOf gives them.
    static std::vector<foundation::Drive> Drives();
};

}  // namespace registryscan
