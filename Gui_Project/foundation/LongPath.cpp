#include "foundation/LongPath.h"

#include <windows.h>

namespace foundation {
namespace {

// What a path call writes into a buffer of the size it asks for; empty on
// failure. `call(buffer, size)` returns what the system's path calls do:
// the length written, or the size needed when the buffer is too small.
template <typename Call>
std::string Written(Call call)
{
    std::string text(MAX_PATH, '\0');
    DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
    if (length >= text.size()) {
        text.assign(length + 1, '\0');
        length = call(text.data(), static_cast<DWORD>(text.size()));
    }
    if (length == 0 || length >= text.size())
        return {};
    text.resize(length);
    return text;
}

// The long form of a path that is there; empty when it is not.
std::string LongForm(const std::string& path)
{
    return Written([&](char* buffer, DWORD size) { return ::GetLongPathNameA(path.c_str(), buffer, size); });
}

}  // namespace

std::string LongFullPath(const std::string& path)
{
    std::string full =
        Written([&](char* buffer, DWORD size) { return ::GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
    if (full.empty())
        return {};
    std::string longPath = LongForm(full);
    if (!longPath.empty())
        return longPath;
    // Not there: its folder's long form and its name.
    std::size_t slash = full.rfind('\\');
    if (slash == std::string::npos || slash + 1 == full.size())
        return full;
    std::string folder = full.substr(0, slash);
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';  // a drive's root keeps its backslash
    std::string longFolder = LongForm(folder);
    if (longFolder.empty())
        return full;
    if (longFolder.back() != '\\')
        longFolder += '\\';
    return longFolder + full.substr(slash + 1);
}

}  // namespace foundation
