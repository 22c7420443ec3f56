/*
 * Finds the folder the running program sits in by cutting its own file path at the last backslash,
 * and keeps that answer for the rest of the run. A folder set through ScopedProgramFolder is
 * looked at first on every call, so it takes effect even after the real one has been worked out.
 */
#include "foundation/ProgramFolder.h"

#include <windows.h>

#include "foundation/Error.h"
#include "foundation/LongPath.h"

namespace foundation {
namespace {

constexpr std::int32_t kErrPathNotFound = 76;

std::optional<std::string>& Override()
{
    static std::optional<std::string> folder;
    return folder;
}

std::string ModuleFolder()
{
    std::string folder = ProgramFile();
    auto slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

// The folder, empty when it has no usable name.
const std::string& NamedFolder()
{
    if (Override())
        return *Override();
    static const std::string folder = ModuleFolder();
    return folder;
}

}  // namespace

std::string ProgramFile()
{
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path too long for the buffer is cut and reported as MAX_PATH characters, so only a smaller
    // count is a whole path.
    return n > 0 && n < MAX_PATH ? HeldPath(std::wstring(path, n)) : std::string();
}

bool ProgramFolderNamed()
{
    return !NamedFolder().empty();
}

std::string ProgramFolder()
{
    const std::string& folder = NamedFolder();
    if (folder.empty())
        Raise(kErrPathNotFound, "Path not found: the program's folder has no name the program can use");
    return folder;
}

ScopedProgramFolder::ScopedProgramFolder(std::string folder) : previous_(Override())
{
    Override() = std::move(folder);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    // Puts back what was in force at construction, so nested scopes must end in the reverse order
    // of their making.
    Override() = previous_;
}

}  // namespace foundation
