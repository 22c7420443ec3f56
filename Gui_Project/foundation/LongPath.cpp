#include "foundation/LongPath.h"

#include <windows.h>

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

}  // namespace

std::string LongFullPath(const std::string& path)
{
    return ExactAnsi(WideLongFullPath(WideText(path))).value_or(std::string());
}

std::string HeldPath(const std::wstring& path)
{
    if (std::optional<std::string> exact = ExactAnsi(path))
        return *exact;
    std::wstring shortForm =
        Written([&](wchar_t* buffer, DWORD size) { return ::GetShortPathNameW(path.c_str(), buffer, size); });
    return shortForm.empty() ? std::string() : ExactAnsi(shortForm).value_or(std::string());
}

}  // namespace foundation
