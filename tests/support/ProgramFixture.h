// A program folder of the test's own (the error log, backups and the
// program's files go there) and the scripted driver. They are made in that
// order and go in reverse: the driver discards every window while the
// program folder is still the test's, then the folder is put back and
// removed.
#pragma once

#include "foundation/ProgramFolder.h"
#include "support/Files.h"
#include "support/ScriptedDriver.h"

namespace support {

struct ProgramFixture {
    TempFolder programFolder;
    foundation::ScopedProgramFolder program{programFolder.Path()};
    ScriptedDriver driver;
};

}  // namespace support
