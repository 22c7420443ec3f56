// What a cleaner window does when it opens, before it is shown: the junk
// table with every type chosen, the drive boxes by the drives present (the
// host's root drive under Wine as a network drive: foundation::DrivesToClean),
// the saved choices, the temporary folder and the shell folders through
// vesk.dll. Each step that fails is passed over in silence.
#pragma once

#include "cleaner/DriveBoxes.h"
#include "cleaner/SavedChoices.h"

namespace cleaner {

DriveBoxLayout SetUpChoices(const ChoiceBoxes& boxes);

}  // namespace cleaner
