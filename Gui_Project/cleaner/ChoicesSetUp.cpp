/*
 * Runs five opening steps in order, each in its own guard, so a throw in one leaves the later ones
 * to run.
 */
#include "cleaner/ChoicesSetUp.h"

#include "cleaner/JunkTable.h"
#include "cleaner/SpecialFolders.h"
#include "cleaner/VeskLibrary.h"
#include "foundation/Handlers.h"

namespace cleaner {

DriveBoxLayout SetUpChoices(const ChoiceBoxes& boxes)
{
    using foundation::IgnoringErrors;
    DriveBoxLayout layout;
    IgnoringErrors([&] { InitJunkTable(); });
    IgnoringErrors([&] { layout = SetUpDriveBoxes(boxes.driveBoxes, foundation::DrivesToClean()); });
    // SetUpDriveBoxes ticks the fixed drives and would overwrite saved ticks if it ran later.
    IgnoringErrors([&] { markcheck(boxes); });
    IgnoringErrors([&] { LoadTempPath(); });
    IgnoringErrors([&] { LoadShellFolders(VeskLibrary()); });
    return layout;
}

}  // namespace cleaner
