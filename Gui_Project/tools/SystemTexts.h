// The texts of the system-information window, each made from the record a
// system call fills, so that they can be compared without the machine.
#pragma once

#include <windows.h>
#include <shlwapi.h>

#include <array>
#include <string>

namespace tools {

// The Windows line: two blanks, then by the platform 0 "Unidentified",
// 1 "Windows 95, version ", 2 "Windows NT, version " followed by the version
// and the build in brackets ("6.1(7601)"); any other platform gives the
// blanks alone. The version is major "." minor read as a decimal number:
// without trailing zeros (4.10 is 4.1, 5.0 is 5), in the decimal sign of
// `locale`.
std::string WindowsLine(DWORD platform, DWORD major, DWORD minor, DWORD build, LCID locale = LOCALE_USER_DEFAULT);

// The memory frame's seven values, Label1(0) and Label1(2) to Label1(7): the
// memory load followed by " % used", then the total and available physical
// memory, paging file and user address space, each in kilobytes (divided by
// 1024, rounded) followed by " Kbyte". Numbers in the grouped format.
std::array<std::string, 7> MemoryLabels(const MEMORYSTATUS& status, LCID locale = LOCALE_USER_DEFAULT);

// "Internet Explorer " and the major, minor and build numbers of the shell
// utility library, joined by ".".
std::string BrowserVersionText(const DLLVERSIONINFO& version);

// The drive type's name: 0 "Unknown" to 5 "RamDisk"; "" for another type.
std::string DeviceTypeText(int driveType);

}  // namespace tools
