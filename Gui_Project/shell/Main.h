// The program's start-up.
#pragma once

namespace shell {

// Ends where the program's folder has no name it can use (saying so in a
// box), refuses a second running copy, clears the settings when asked to,
// shows the main window and runs the message loop until the program ends.
int Main();

}  // namespace shell
