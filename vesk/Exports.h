// The three functions vesk.dll exports. They use the calling convention of
// the Windows API, so callers bind them like system functions.
#pragma once

#include <windows.h>

extern "C" {

// Copies the current user's Cache, Cookies and Recent folder paths into the
// three buffers, each writable for at least 260 bytes. A buffer whose folder
// is not found keeps what the caller put in it. Always returns 0.
int WINAPI query(char* cache, char* cookies, char* recent);

// The length in bytes of a NUL-terminated string plus one.
int WINAPI getnull(const char* text);

// Empties a list-view control; non-zero when it removed all its items.
int WINAPI removethis(HWND listView);

}
