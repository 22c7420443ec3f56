// The scan loop: one call runs one whole scan over the target's section
// table, from the first row to the last. Each ticked row runs the walks or
// the drive scan of its step, then its problems are counted; progress goes to
// the section table, the progress list and the window's labels.
//
// The window that runs it decides how rows are numbered (ScanTargetSetup):
// the scan window numbers a hard-disk scan's rows from step 13 on (the
// target's kind "Hard Disk"), the one-click window by position alone (steps
// 1 to 13 registry, 14 to 18 the drives C: to G:).
#pragma once

#include <cstdint>
#include <string>

namespace registryscan {

class ScanTarget;

// frmscan's loop and frmkelmar's loop: the same routine on each window's
// target. Expects the section table loaded, the target's kind set and no
// stop requested.
void ScanRegistryAndHardDisk(ScanTarget& target);

// The number of the target's problem rows whose Section is `section`
// (exactly) and whose MainKey is not empty.
std::int32_t GetProblemsinActiveEx(ScanTarget& target, const std::string& section);

}  // namespace registryscan
