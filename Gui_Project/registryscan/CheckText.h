// Text rules the checks are written in: 1-based positions, searches that
// ignore letter case, and the cuts the checks make. A cut at a position
// before the first character is an invalid call (error 5), as the checks
// expect when a ":\" stands first and has no drive letter before it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace registryscan {

// Position (from 1) of the first `marker` at or after `from`, letters
// compared without regard to case; 0 when there is none.
std::size_t InStr(std::size_t from, std::string_view text, std::string_view marker);
inline std::size_t InStr(std::string_view text, std::string_view marker)
{
    return InStr(1, text, marker);
}
inline bool Holds(std::string_view text, std::string_view marker)
{
    return InStr(text, marker) != 0;
}
bool SameNoCase(std::string_view a, std::string_view b);

// The first n characters (all of the text when it is shorter).
std::string Left(const std::string& text, long n);
// The text from position `start` (1-based) to its end, or `length`
// characters of it.
std::string Mid(const std::string& text, long start);
std::string Mid(const std::string& text, long start, long length);
// Without leading and trailing blanks (the space character only).
std::string Trim(const std::string& text);

// The text from the drive letter before its first ":\" to its end.
std::string FromDriveLetter(const std::string& text);

}  // namespace registryscan
