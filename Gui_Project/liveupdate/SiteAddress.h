// The maker's web site: the help page, the about window and the live update
// all start from this one address.
#pragma once

#include <string>

namespace liveupdate {

// Stored as `LiveUpdate`/`SiteAddress`; until someone stores another, the
// site is this placeholder.
inline constexpr char kDefaultSiteAddress[] = "https://example.com";

// The site's address without a trailing slash. A stored text that is not a
// plain http or https address is passed over for the default, so that a
// setting can never make the help page's "open" start a program.
std::string SiteAddress();

// True for "http://host..." or "https://host..." with no blanks or quotes.
bool IsWebAddress(const std::string& text);

}  // namespace liveupdate
