/*
 * Decides whether a response status is a redirect and which address it leads to. The transfer's
 * loop passes in its current url and the Location header's text, then opens the address that comes
 * back. A location is made absolute before its scheme is judged, so relative and absolute ones
 * meet the same rules.
 */
#include "liveupdate/HttpRedirect.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

#include "liveupdate/InternetErrors.h"

namespace liveupdate {

bool IsRedirectStatus(unsigned long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int AddressScheme(const std::string& address)
{
    char host[INTERNET_MAX_HOST_NAME_LENGTH] = {};
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    if (address.empty() || !InternetCrackUrlA(address.c_str(), 0, 0, &parts) || host[0] == '\0')
        return INTERNET_SCHEME_UNKNOWN;
    return parts.nScheme;
}

std::string RedirectTarget(const std::string& from, const std::string& location)
{
    DWORD length = INTERNET_MAX_URL_LENGTH;
    std::vector<char> combined(length + 1);
    if (location.empty() || !InternetCombineUrlA(from.c_str(), location.c_str(), combined.data(), &length, 0))
        RaiseInternetError(ERROR_HTTP_REDIRECT_FAILED);
    std::string target(combined.data(), length);
    int scheme = AddressScheme(target);
    if (scheme != INTERNET_SCHEME_HTTP && scheme != INTERNET_SCHEME_HTTPS)
        RaiseInternetError(ERROR_HTTP_REDIRECT_FAILED);
    // `from` is the previous hop, so each step of a chain is judged: http to https passes, https
    // to http raises.
    if (AddressScheme(from) == INTERNET_SCHEME_HTTPS && scheme == INTERNET_SCHEME_HTTP)
        RaiseInternetError(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR);
    return target;
}

}  // namespace liveupdate
