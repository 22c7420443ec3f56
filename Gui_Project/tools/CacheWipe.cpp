/*
 * Walks the WinINet URL cache record by record and deletes what the keep list does not protect.
 * GetCacheURLList first turns the list into compare texts (KeepListItems, then CompareText), then
 * asks for each record twice, once for its size and once for its content. CookieKey cuts a
 * cookie's URL down to the same form as a compare text, and KeptBy matches the two.
 */
#include "tools/CacheWipe.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/PathHelpers.h"
#include "foundation/ProgramFolder.h"
#include "ui/Driver.h"

namespace tools {
namespace {

const char kCookieMark[] = "Cookie:";

std::string Upper(std::string text)
{
    // The character is taken as unsigned because toupper is undefined for the negative values that
    // letters beyond ASCII have in a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A record buffer of exactly the size wininet asked for, with that size in
// its first word.
std::vector<BYTE> RecordBuffer(DWORD size)
{
    // At least one DWORD, so that writing dwStructSize stays inside the buffer whatever size is
    // given.
    std::vector<BYTE> buffer(std::max<DWORD>(size, sizeof(DWORD)));
    auto* record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    record->dwStructSize = size;
    return buffer;
}

std::vector<std::string> ReadKeepList(const std::string& path)
{
    std::vector<std::string> compareTexts;
    if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return compareTexts;  // no list: no cookie is kept
    // Binary mode leaves CR and LF as they are; KeepListItems handles both itself.
    std::ifstream file(path, std::ios::binary);
    // A list that exists but cannot be opened raises, which ends the wipe before its first
    // deletion rather than treating every cookie as unlisted.
    if (!file)
        foundation::Raise(foundation::kErrFileNotFound, "File not found");
    std::ostringstream text;
    text << file.rdbuf();
    for (const std::string& item : KeepListItems(text.str()))
        compareTexts.push_back(Upper(CompareText(item)));
    return compareTexts;
}

}  // namespace

// Each turn takes one item and the separator after it. The text `a, "b,c"`, a line end and `d`
// give the items a, b,c and d. Two commas in a row give an empty item, which KeptBy later ignores;
// a separator at the very end adds none.
std::vector<std::string> KeepListItems(const std::string& text)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string item;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            // A quote that is never closed takes the rest of the text, line ends included.
            if (close == std::string::npos)
                close = n;
            item = text.substr(i + 1, close - i - 1);
            // The limit matters for an unclosed quote, where close + 1 would lie past the end.
            // Whatever stands between the closing quote and the next separator is dropped.
            i = std::min(close + 1, n);
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                ++i;
        } else {
            size_t end = text.find_first_of(",\r\n", i);
            if (end == std::string::npos)
                end = n;
            item = text.substr(i, end - i);
            // Trailing blanks are cut from unquoted items only; inside quotes they belong to the
            // item.
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
                item.pop_back();
            i = end;
        }
        // One separator: a comma, or a line end (CR LF as one).
        if (i < n && text[i] == '\r')
            i += (i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        else if (i < n)
            ++i;
        items.push_back(item);
    }
    return items;
}

std::string CompareText(const std::string& item)
{
    size_t slash = item.rfind('\\');
    if (slash == std::string::npos)
        return item;
    // "C:\Cookies\me@site[1].txt" gives "me@site[1].txt" and then "me@site", the form CookieKey
    // produces.
    std::string name = item.substr(slash + 1);
    return name.size() < 7 ? std::string() : name.substr(0, name.size() - 7);
}

std::string CookieKey(const std::string& url)
{
    std::string key = url.size() > 8 ? url.substr(7, url.size() - 8) : std::string();
    size_t dot = key.find('.');
    return dot == std::string::npos ? key : key.substr(0, dot);
}

bool KeptBy(const std::vector<std::string>& compareTexts, const std::string& key)
{
    std::string upperKey = Upper(key);
    // Empty texts are passed over, or an empty list item would keep every cookie whose key is
    // empty. Both sides are put in upper case here, so callers may pass texts in any case.
    return std::any_of(compareTexts.begin(), compareTexts.end(),
                       [&](const std::string& text) { return !text.empty() && Upper(text) == upperKey; });
}

bool GetCacheURLList(const std::string& keepListPath)
{
    return foundation::LoggingErrors("GetCacheURLList", [&] {
        DWORD size = 0;
        // With no buffer the call is expected to fail and to leave the needed size in `size`.
        if (::FindFirstUrlCacheEntryA(nullptr, nullptr, &size) || ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return;  // an empty cache
        // Read before any entry is deleted, so an error in the list costs nothing from the cache.
        std::vector<std::string> keep = ReadKeepList(keepListPath);
        std::vector<BYTE> buffer = RecordBuffer(size);
        foundation::UrlCacheFind enumeration(::FindFirstUrlCacheEntryA(
            nullptr, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size));
        if (!enumeration)
            return;
        for (;;) {
            auto* record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
            std::string url = foundation::GetStrFromPtrA(record->lpszSourceUrlName);
            // The list protects cookies only; an entry without the mark goes whatever the list
            // says.
            bool kept = url.find(kCookieMark) != std::string::npos && KeptBy(keep, CookieKey(url));
            // The result is not looked at: an entry that cannot be deleted stays, and the walk
            // goes on.
            if (!kept)
                ::DeleteUrlCacheEntryA(url.c_str());
            // Back to 0 because it still holds the last record's size. This call only asks for the
            // next size; failing for want of room does not move the enumeration on, so the call
            // below fetches that same entry.
            size = 0;
            if (::FindNextUrlCacheEntryA(enumeration.get(), nullptr, &size) ||
                ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
                break;
            buffer = RecordBuffer(size);
            // Window messages are handled here in mid-walk; the buffer, the list and the
            // enumeration are locals of this call.
            ui::Yield();
            if (!::FindNextUrlCacheEntryA(enumeration.get(),
                                          reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size))
                break;
        }
    });
}

std::string KeepListPath()
{
    return foundation::GetPathWithSlash(foundation::ProgramFolder()) + kKeepListName;
}

}  // namespace tools
