// What names the machine and its user, as the system-information window
// shows them.
#pragma once

#include <string>

namespace tools {

// The local host name, as the sockets layer gives it.
std::string LocalHostName();

// The current user's name, read into a buffer of the longest user name and
// its NUL, so that no name is cut off; "" when it cannot be read.
std::string CurrentUserName();

// "Internet Explorer " and the version of `library`'s DllGetVersion (the
// shell utility library's, as the browser installs it). Raises error 48
// when the library cannot be loaded and 453 when it has no DllGetVersion.
std::string BrowserVersion(const std::string& library = "shlwapi.dll");

}  // namespace tools
