/*
 * Finds vesk.dll beside the running program, loads it and looks up its functions by name. An
 * object that was constructed has every function bound; otherwise the constructor throws.
 */
#include "VeskLibrary.h"

#include <stdexcept>

namespace vesktest {
namespace {

template <typename Function>
Function Bind(HMODULE module, const char* name)
{
    // Through void(*)(), the type that converts to any function pointer.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

std::string LibraryPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The + 1 keeps the backslash: "C:\t\tests.exe" gives "C:\t\vesk.dll".
    return folder.substr(0, folder.find_last_of('\\') + 1) + "vesk.dll";
}

VeskLibrary::VeskLibrary() : module_(LoadLibraryA(LibraryPath().c_str()))
{
    if (!module_)
        throw std::runtime_error("cannot load " + LibraryPath());
    query = Bind<QueryFunction>(module_, "query");
    getnull = Bind<GetnullFunction>(module_, "getnull");
    removethis = Bind<RemovethisFunction>(module_, "removethis");
    if (!query || !getnull || !removethis) {
        // The destructor does not run for an object whose constructor throws, so the library is
        // released here.
        FreeLibrary(module_);
        throw std::runtime_error("vesk.dll lacks one of its exports");
    }
}

VeskLibrary::~VeskLibrary()
{
    FreeLibrary(module_);
}

}  // namespace vesktest
