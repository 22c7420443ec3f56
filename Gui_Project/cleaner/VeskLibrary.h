// vesk.dll, the shell-folder helper, loaded from the program folder by its
// full path (never searched for elsewhere) for as long as the object lives.
// A library that cannot be loaded makes each of its functions raise error
// 53, the missing-file error its callers pass over.
#pragma once

#include <windows.h>

#include <string>

#include "foundation/Handles.h"

namespace cleaner {

class VeskLibrary {
public:
    VeskLibrary();

    bool Loaded() const { return static_cast<bool>(library_); }

    // The current user's Cache, Cookies and Recent folders into three
    // buffers of 260 bytes each (a buffer whose folder is not found keeps
    // its content); returns 0.
    int query(char* cache, char* cookies, char* recent) const;
    // The length of the NUL-terminated text, plus one.
    int getnull(const char* text) const;
    // Empties the list view with this window handle.
    int removethis(HWND listView) const;

private:
    using QueryFunction = int(WINAPI*)(char*, char*, char*);
    using GetnullFunction = int(WINAPI*)(const char*);
    using RemovethisFunction = int(WINAPI*)(HWND);

    void RequireLoaded() const;

    foundation::Library library_;
    QueryFunction query_ = nullptr;
    GetnullFunction getnull_ = nullptr;
    RemovethisFunction removethis_ = nullptr;
};

// The full path the library is loaded from.
std::string VeskPath();

}  // namespace cleaner
