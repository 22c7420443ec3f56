// The errors of the HTTP layer as a handler sees them: a WinINet or system
// error number with the system's text for it.
#pragma once

#include <string>

namespace liveupdate {

// WinINet's text for its own error numbers, else the system's; for the two
// redirect refusals that the system may have no text for, ours.
std::string InternetErrorText(unsigned long code);

// Raises `code` with InternetErrorText.
[[noreturn]] void RaiseInternetError(unsigned long code);

}  // namespace liveupdate
