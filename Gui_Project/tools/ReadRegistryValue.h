// One registry value read whole, of whatever kind it is, for the BIOS
// reader.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tools {

// No value (std::monostate), text, bytes or a 32-bit number.
using RegistryData = std::variant<std::monostate, std::string, std::vector<BYTE>, std::int32_t>;

// The value `valueName` of `root`\`keyPath`, opened for reading: a string or
// expandable string as its text without the terminating NUL (not
// expanded), a multi-string as its strings with one NUL between each two, a
// binary value as its bytes, a 32-bit number as that number. A value of
// another type, or one that cannot be read, gives `fallback`; a string of
// no bytes, and a multi-string of fewer than two, give empty text. The
// value is read into 2048 bytes, and once more into as many as it needs
// when that is too small.
RegistryData ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName,
                               const RegistryData& fallback = {});

// The value as text: bytes one character each, a number in decimal, no
// value as "".
std::string RegistryText(const RegistryData& value);

}  // namespace tools
