/*
 * Supplies the site's address from the settings, using the default when the stored text fails
 * IsWebAddress. Trailing slashes come off last, so a caller can append a path that starts with
 * one.
 */
#include "liveupdate/SiteAddress.h"

#include <algorithm>
#include <cctype>

#include "foundation/Settings.h"

namespace liveupdate {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

}  // namespace

bool IsWebAddress(const std::string& text)
{
    std::string rest;
    if (StartsWithNoCase(text, "https://"))
        rest = text.substr(8);
    else if (StartsWithNoCase(text, "http://"))
        rest = text.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/')
        return false;
    // The whole text is scanned, scheme included; control characters and bytes from 0x7f up fail
    // too.
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c <= ' ' || c == '"' || c == '<' || c == '>' || c >= 0x7f; });
}

std::string SiteAddress()
{
    std::string address = foundation::GetSetting("LiveUpdate", "SiteAddress", kDefaultSiteAddress);
    if (!IsWebAddress(address))
        address = kDefaultSiteAddress;
    while (address.size() > 1 && address.back() == '/')
        address.pop_back();
    return address;
}

}  // namespace liveupdate
