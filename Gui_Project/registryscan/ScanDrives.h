// The drives as a scan sees them. Asking the system for the drives (under
// Wine a millisecond) and for a drive's type (a call to the mount manager,
// more than half a millisecond) is dear, and a scan asks at every path it
// finds missing and at every look-up of the drives; so while a scan runs,
// the drives and each drive's type are asked once and kept until the scan
// ends. Whether a drive can be read now is still asked every time (by its
// root folder, which is cheap), so a drive that goes away in mid-scan never
// yields missing files.
//
// The scan loop holds one for its whole run, and each walk holds one too:
// inside the loop's it does nothing, and a walk run alone keeps what it
// learns for as long as it runs.
#pragma once

#include <vector>

#include "foundation/Drives.h"

namespace registryscan {

class ScanDrives {
public:
    ScanDrives();
    ~ScanDrives();
    ScanDrives(const ScanDrives&) = delete;
    ScanDrives& operator=(const ScanDrives&) = delete;

    // The type of the drive with the given letter (foundation's kDrive...
    // numbers): as the scan under way first learnt it, or asked of the
    // system when no scan runs.
    static int TypeOf(char letter);
    // The machine's drives in the system's order, with their types as
    // TypeOf gives them: as the scan under way first listed them, or
    // listed now when no scan runs.
    static std::vector<foundation::Drive> All();
};

}  // namespace registryscan
