// The program's start-up.
#pragma once

namespace shell {

// Refuses a second running copy, clears the settings when asked to, shows the
// main window and runs the message loop until the program ends.
int Main();

}  // namespace shell
