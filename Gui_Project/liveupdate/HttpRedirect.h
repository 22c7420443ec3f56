// The HTTP layer follows redirects itself, so that each hop is checked.
#pragma once

#include <string>

namespace liveupdate {

// A redirect's status: 301, 302, 303, 307 or 308.
bool IsRedirectStatus(unsigned long status);

// Where a redirect from `from` to `location` (absolute, or relative to
// `from`) leads. Raises ERROR_HTTP_REDIRECT_FAILED for a target that is not
// an http or https address, ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR for one
// from https to plain http.
std::string RedirectTarget(const std::string& from, const std::string& location);

// The scheme of an address: INTERNET_SCHEME_HTTP, _HTTPS, or another
// INTERNET_SCHEME value (INTERNET_SCHEME_UNKNOWN when it does not parse or
// names no host).
int AddressScheme(const std::string& address);

}  // namespace liveupdate
