// Small path and text helpers shared by the registry checks, the shortcut
// scan, the windows and the tools. The registry checks decide what is a
// problem by comparing the texts these give, so each rule is exact.
#pragma once

#include <windows.h>

#include <string>

// The names the system gives these helpers are macros of the Windows headers.
#undef GetSystemDirectory
#undef GetWindowsDirectory

namespace foundation {

// The path ending in a backslash; "" when the path is empty or only blanks.
// The path is not trimmed: one that ends in a blank gets the backslash after
// the blank.
std::string GetPathWithSlash(const std::string& path);

// The Windows system folder and the Windows folder as the system gives them
// (no trailing backslash unless a drive root); "" when the call fails.
std::string GetSystemDirectory();
std::string GetWindowsDirectory();

// The extension of the last path part, in lower case, without the dot:
// "Setup.EXE" gives "exe", "C:\Dir.d\File" gives "".
std::string GetFileExtension(const std::string& name);

// Strips leading double quotes, carriage returns and blanks, then trailing
// double quotes, line feeds and blanks. A leading line feed and a trailing
// carriage return stay.
std::string RemoveEnter(const std::string& text);

// The program part of a command line: what comes before the first "," or,
// when there is none, before the first "/", through RemoveEnter. When that
// is empty the command line comes back unchanged.
std::string RemoveArguments(const std::string& commandLine);

// Takes the text before the first `separator` off `text`, dropping the
// separator. When the separator does not occur the whole text is the token
// and `text` becomes empty, so a caller's loop always ends.
std::string GetNextToken(std::string& text, char separator);

// A copy of the NUL-terminated ANSI text at `address`; "" for a null address.
std::string GetStrFromPtrA(const char* address);

// Makes the window top-most (returning SetWindowPos's result) or takes it out
// of the top-most order (returning 0), without moving or sizing it.
int SetTopMostWindow(HWND window, bool topMost);

}  // namespace foundation
