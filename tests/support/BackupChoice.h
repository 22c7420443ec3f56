// The backup window as a user reaches it: opened modally (as the main
// window's image opens it), the one pair it lists chosen and Restore
// clicked, which leaves the scan window up in its restore mode.
#pragma once

#include "support/ScriptedDriver.h"

namespace support {

// Fails the test when the window lists other than one pair.
void ChooseTheOneListedBackup(ScriptedDriver& driver);

}  // namespace support
