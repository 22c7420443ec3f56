// The program's start-up entry: a value of HKEY_LOCAL_MACHINE's Run key,
// named after the program's file name, that starts it with the word "Quick".
#pragma once

#include <windows.h>

#include <string>

namespace shell {

inline constexpr char kRunKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The program's file name without its extension.
std::string StartupValueName();

// The program's full path in double quotes, one blank and "Quick".
std::string StartupCommandLine();

// Write or remove the entry. Each returns the registry's result code: 0 when
// done (removing an entry that is not there counts as done), otherwise the
// code of the call that failed, so that the caller can report it.
LONG WriteStartupEntry();
LONG RemoveStartupEntry();

}  // namespace shell
