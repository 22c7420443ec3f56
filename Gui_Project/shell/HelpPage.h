// The help page on the maker's web site.
#pragma once

#include <string>

namespace shell {

// The page's address: the site address and "/html/qv_home.htm".
std::string HelpPageAddress();

// Opens the page with the shell's "open" verb, the main window as owner, as
// a normal window; the shell's answer is not looked at.
void OpenHelpPage();

}  // namespace shell
