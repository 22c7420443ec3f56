// Snapshots of registry keys and folders as text, to compare what a test
// changed and put back byte for byte: every value's name, type and bytes,
// every file's attributes, last-write time and bytes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace support {

// The bytes as upper-case hexadecimal digits.
std::string Hex(const std::string& bytes);

// Every value of `path` (names, types, bytes, in name order) and of every
// key below it, appended to `out`; "<no key>" when it is not there.
void DumpKey(HKEY root, const std::string& path, std::string& out);

// Only the named values of a key that others share ("<absent>" for each
// value not there).
std::string DumpValues(HKEY root, const std::string& path, const std::vector<std::string>& names);

// Every file below `folder` (links not followed), appended to `out`: path,
// attributes, last-write time and bytes.
void DumpFiles(const std::string& folder, std::string& out);

}  // namespace support
