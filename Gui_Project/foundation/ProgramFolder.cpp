#include "foundation/ProgramFolder.h"

#include <windows.h>

#include "foundation/LongPath.h"

namespace foundation {
namespace {

std::string& Override()
{
    static std::string folder;
    return folder;
}

std::string ModuleFolder()
{
    std::string folder = ProgramFile();
    auto slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace

std::string ProgramFile()
{
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? HeldPath(std::wstring(path, n)) : std::string();
}

std::string ProgramFolder()
{
    if (!Override().empty())
        return Override();
    static const std::string folder = ModuleFolder();
    return folder;
}

ScopedProgramFolder::ScopedProgramFolder(std::string folder) : previous_(Override())
{
    Override() = std::move(folder);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    Override() = previous_;
}

}  // namespace foundation
