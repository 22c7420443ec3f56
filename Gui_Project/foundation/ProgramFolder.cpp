#include "foundation/ProgramFolder.h"

#include <windows.h>

namespace foundation {
namespace {

std::string& Override()
{
    static std::string folder;
    return folder;
}

std::string ModuleFolder()
{
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    auto slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace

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
