// Whether the scan would list a problem row now: what a repair asks of a
// registry row at the moment it acts, so that it removes only the value the
// scan listed, never one that has changed since (or a sound one that the
// row's texts could be read as naming).
#pragma once

#include "registryscan/BackupFile.h"

namespace registryscan {

// True when a walk would list `row` now from what its value holds now:
// `found` read whole by the wide call (Kind::Absent when it is not there),
// and whether the row's key holds no values at all. The value is read as
// the walkers read it (their buffers, an exact name and text) and handed to
// its section's check, which must add this very row. A value that is not
// there is listed only as a key without values ("Registry Integrity",
// "File Extensions").
bool ScanListsNow(const ProblemTexts& row, const ExactState& found, bool keyHoldsNoValues);

}  // namespace registryscan
