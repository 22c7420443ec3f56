// The drive boxes of a cleaner window: one per drive of the machine, box k
// for the k-th drive, captioned and ticked by the drive's type when the
// window opens.
#pragma once

#include <string>
#include <vector>

#include "foundation/Drives.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"

namespace cleaner {

// The height of the history cleaner's drive frame (fradrives), in which the
// user sees the boxes: from the twelfth box on they lie wholly below it.
inline constexpr int kDriveFrameHeight = 3255;

struct DriveBoxLayout {
    // The removable and fixed drives counted (DriveCheckCount).
    int driveCheckCount = 0;
    // The boxes whose ticks the saved choices keep: up to the last box of a
    // removable or fixed drive, so that no such drive's untick is lost.
    int savedDriveBoxes = 0;
};

// Makes boxes 2 to n-1 (each like the design's box 0, hidden, directly
// below the one before it) and sets box k by drive k's type: a removable
// drive gets "X: Drive (Removeable Drive)" and keeps its tick and its
// visibility; a fixed drive "X: Drive ", ticked and shown; a CD-ROM drive
// "Drive X:(CD-ROM Drive)", unticked. A box of any other drive is left as it
// is; a design box (0 or 1) that no drive sets is hidden. Each box that a
// drive sets records the drive ("X:") as its tag: the search walks a box's
// drive only while that drive is still at the box's place.
DriveBoxLayout SetUpDriveBoxes(ui::ControlArray<ui::CheckBox>& boxes, const std::vector<foundation::Drive>& drives);

// The drive a box was set for ("X:"), empty for a box that no drive set.
std::string DriveOfBox(const ui::CheckBox& box);

// True when a search walks `drive` ("X:") for its box: the box was set for
// that drive, is ticked (or greyed) and is one the user sees: shown, and
// not wholly below the frame. A hidden box (a removable drive's from the
// third on, or a CD-ROM drive's) or one out of sight keeps the tick the
// saved choices give it, but the user can neither see nor change it, so its
// drive is not searched. The one-click window, which shows no box, searches
// by the same rule the drives the history cleaner shows.
bool SearchesDrive(const ui::CheckBox& box, const std::string& drive);

}  // namespace cleaner
