#include "foundation/LongPath.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "foundation/ExactText.h"

namespace foundation {
namespace {

// What a path call writes into a buffer of the size it asks for; empty on
// failure. `call(buffer, size)` returns what the system's path calls do:
// the length written, or the size needed when the buffer is too small.
template <typename Call>
std::wstring Written(Call call)
{
    std::wstring text(MAX_PATH, L'\0');
    DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
    if (length >= text.size()) {
        text.assign(length + 1, L'\0');
        length = call(text.data(), static_cast<DWORD>(text.size()));
    }
    if (length == 0 || length >= text.size())
        return {};
    text.resize(length);
    return text;
}

// The long form of a path that is there; empty when it is not.
std::wstring LongForm(const std::wstring& path)
{
    return Written([&](wchar_t* buffer, DWORD size) { return ::GetLongPathNameW(path.c_str(), buffer, size); });
}

// The full, long path, wide: the long names come from the disk, and the
// ANSI calls would give a name the code page lacks by its best fit.
std::wstring WideLongFullPath(const std::wstring& path)
{
    std::wstring full = Written(
        [&](wchar_t* buffer, DWORD size) { return ::GetFullPathNameW(path.c_str(), size, buffer, nullptr); });
    if (full.empty())
        return {};
    std::wstring longPath = LongForm(full);
    if (!longPath.empty())
        return longPath;
    // Not there: its folder's long form and its name.
    std::size_t slash = full.rfind(L'\\');
    if (slash == std::wstring::npos || slash + 1 == full.size())
        return full;
    std::wstring folder = full.substr(0, slash);
    if (folder.size() == 2 && folder[1] == L':')
        folder += L'\\';  // a drive's root keeps its backslash
    std::wstring longFolder = LongForm(folder);
    if (longFolder.empty())
        return full;
    if (longFolder.back() != L'\\')
        longFolder += L'\\';
    return longFolder + full.substr(slash + 1);
}

// The length of the root at the front of a full path: 3 for "X:\...",
// the "\\server\share\" part of a UNC path; 0 for any other path.
std::size_t RootLength(const std::wstring& path)
{
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return 3;
    if (path.rfind(L"\\\\", 0) != 0)
        return 0;
    std::size_t server = path.find(L'\\', 2);
    std::size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    return share == std::wstring::npos ? 0 : share + 1;
}

// The short (8.3) name of the last name on `path`, when the system has one
// with an exact ANSI form.
std::optional<std::string> ShortName(const std::wstring& path)
{
    std::wstring shortPath =
        Written([&](wchar_t* buffer, DWORD size) { return ::GetShortPathNameW(path.c_str(), buffer, size); });
    std::size_t slash = shortPath.rfind(L'\\');
    if (shortPath.empty() || slash == std::wstring::npos || slash + 1 == shortPath.size())
        return std::nullopt;
    return ExactAnsi(std::wstring_view(shortPath).substr(slash + 1));
}

}  // namespace

std::string LongFullPath(const std::string& path)
{
    return HeldPath(WideLongFullPath(WideText(path)));
}

std::string HeldPath(const std::wstring& path)
{
    if (std::optional<std::string> exact = ExactAnsi(path))
        return *exact;
    const std::size_t root = RootLength(path);
    std::optional<std::string> held = root ? ExactAnsi(path.substr(0, root)) : std::nullopt;
    if (!held)
        return {};
    for (std::size_t at = root; at < path.size();) {
        std::size_t end = std::min(path.find(L'\\', at), path.size());
        std::optional<std::string> name = ExactAnsi(std::wstring_view(path).substr(at, end - at));
        if (!name)
            name = ShortName(path.substr(0, end));
        if (!name)
            return {};
        *held += *name;
        if (end < path.size())
            *held += '\\';
        at = end + 1;
    }
    return *held;
}

bool NamedByShortForm(const std::string& path)
{
    const std::wstring longPath = LongForm(WideText(path));
    const std::size_t slash = longPath.rfind(L'\\');
    return slash != std::wstring::npos && !ExactAnsi(std::wstring_view(longPath).substr(slash + 1));
}

std::string HeldOrShownPath(const std::wstring& path)
{
    std::string held = HeldPath(path);
    return held.empty() ? ShownAnsi(path) : held;
}

}  // namespace foundation
