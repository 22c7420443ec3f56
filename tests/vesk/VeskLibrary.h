// vesk.dll loaded from the test program's folder and bound by name, as
// brindoll.exe binds it.
#pragma once

#include <windows.h>

#include <string>

namespace vesktest {

using QueryFunction = int(WINAPI*)(char* cache, char* cookies, char* recent);
using GetnullFunction = int(WINAPI*)(const char* text);
using RemovethisFunction = int(WINAPI*)(HWND listView);

// The full path of vesk.dll beside the running test program.
std::string LibraryPath();

class VeskLibrary {
public:
    VeskLibrary();
    ~VeskLibrary();
    VeskLibrary(const VeskLibrary&) = delete;
    VeskLibrary& operator=(const VeskLibrary&) = delete;

    HMODULE Module() const { return module_; }

    QueryFunction query = nullptr;
    GetnullFunction getnull = nullptr;
    RemovethisFunction removethis = nullptr;

private:
    HMODULE module_ = nullptr;
};

}  // namespace vesktest
