// The browser-cache wipe: deletes every entry of the internet cache but the
// cookies the keep list names. The keep list is the text file
// "DoNotDeleteCookie" in the program folder, read once per wipe as
// sequential text input (items separated by commas or line ends, blanks
// before an item skipped, a quoted item may hold commas); each item is meant
// to be the path of a browser cookie file.
#pragma once

#include <string>
#include <vector>

namespace tools {

inline constexpr char kKeepListName[] = "DoNotDeleteCookie";

// The items of a keep list's text, in order.
std::vector<std::string> KeepListItems(const std::string& text);

// What an item is compared with: for a path, its file name without the last
// 7 characters ("[1].txt"), nothing when the name is shorter; otherwise the
// whole item.
std::string CompareText(const std::string& item);

// A cookie entry's key: the URL after "Cookie:" without its last character,
// up to its first ".".
std::string CookieKey(const std::string& url);

// True when a non-empty compare text of `items` equals the key, letter case
// aside.
bool KeptBy(const std::vector<std::string>& compareTexts, const std::string& key);

// Wipes the cache, keeping the cookies that the keep list at
// `keepListPath` names (a missing file keeps none). Hands control to the
// message loop after every entry. True when the wipe ran to its end (an
// empty cache too); an error is logged as "GetCacheURLList" and gives false.
bool GetCacheURLList(const std::string& keepListPath);

// The keep list's path in the program folder.
std::string KeepListPath();

}  // namespace tools
