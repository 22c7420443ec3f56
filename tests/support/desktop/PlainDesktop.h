// The second desktop of the tests' prefix. The prefix's own desktop,
// "Default", is Wine's virtual desktop (one window on the display that holds
// every window); this one has no virtual-desktop size in the prefix's
// settings, so Wine shows its windows straight on the display, each a
// window of its own there. Tests that depend on how the windows stack run
// on both (tests/CMakeLists.txt, PLAIN_DESKTOP).
#pragma once

inline constexpr char kPlainDesktop[] = "Plain";
