/*
 * Binds DeleteProfileA from a library at construction and calls it through the stored pointer; if
 * the library or the function is not found the pointer stays null and Delete answers false.
 */
#include "ProfileService.h"

namespace lomarin {

std::string SystemProfileLibrary()
{
    char folder[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // A length of MAX_PATH or more is the size needed, not a copied path.
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::string(folder, length) + "\\userenv.dll";
}

ProfileService::ProfileService(const std::string& library)
{
    if (library.empty())
        return;
    library_.reset(LoadLibraryA(library.c_str()));
    if (library_)
        pfnDeleteProfile = reinterpret_cast<DeleteProfileFn>(
            reinterpret_cast<void*>(GetProcAddress(library_.get(), "DeleteProfileA")));
}

bool ProfileService::Delete(const std::string& sid, const std::string& path, const std::string& computer) const
{
    if (!pfnDeleteProfile)
        return false;
    return pfnDeleteProfile(sid.c_str(), path.c_str(), computer.c_str()) != FALSE;
}

}  // namespace lomarin
