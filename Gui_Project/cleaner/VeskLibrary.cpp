/*
 * Loads vesk.dll in the constructor, looks up its three exports, and then forwards each public
 * call through the stored pointer after checking that the library is there. Loading is all or
 * nothing: a DLL that lacks one export is released again, and from then on behaves like a missing
 * file.
 */
#include "cleaner/VeskLibrary.h"

#include "foundation/Error.h"
#include "foundation/ProgramFolder.h"

namespace cleaner {
namespace {

template <typename Function>
Function Bind(HMODULE module, const char* name)
{
    // Through void(*)(), the type that converts to any function pointer.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace

std::string VeskPath()
{
    return foundation::ProgramFolder() + "\\vesk.dll";
}

VeskLibrary::VeskLibrary()
{
    // No "cannot find" box from the system for a library that is not there.
    UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The altered search path makes the DLL's own dependencies resolve from its folder first;
    // Windows requires a full path for that.
    library_.reset(::LoadLibraryExA(VeskPath().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    ::SetErrorMode(previous);
    if (!library_)
        return;
    query_ = Bind<QueryFunction>(library_.get(), "query");
    getnull_ = Bind<GetnullFunction>(library_.get(), "getnull");
    removethis_ = Bind<RemovethisFunction>(library_.get(), "removethis");
    // Pointers already found keep their values after this reset, so test library_, not a pointer,
    // before a call.
    if (!query_ || !getnull_ || !removethis_)
        library_.reset();
}

void VeskLibrary::RequireLoaded() const
{
    if (!library_)
        foundation::Raise(foundation::kErrFileNotFound, "File not found: vesk.dll");
}

int VeskLibrary::query(char* cache, char* cookies, char* recent) const
{
    RequireLoaded();
    return query_(cache, cookies, recent);
}

int VeskLibrary::getnull(const char* text) const
{
    RequireLoaded();
    return getnull_(text);
}

int VeskLibrary::removethis(HWND listView) const
{
    RequireLoaded();
    return removethis_(listView);
}

}  // namespace cleaner
