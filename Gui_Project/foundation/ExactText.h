// Texts taken from the system exactly.
//
// The ANSI calls hand the program each character the code page lacks as its
// best fit: "Ł" (U+0141) comes back as "L", a fullwidth reverse solidus
// (U+FF3C) as "\", Cyrillic as "?". A name read that way names another file,
// value or key. So a name or a path that the program judges or acts on is
// read with the wide call and converted here, with best fit refused; a text
// that has no exact ANSI form is passed over by the caller, never taken by
// its best fit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// The exact ANSI form of `wide` (embedded NULs kept); nothing when a
// character has no exact form in the code page.
std::optional<std::string> ExactAnsi(std::wstring_view wide);

// The same into a buffer of `size` bytes, for a NUL-ended `wide`; false
// when a character has no exact form or the text and its NUL do not fit.
bool ExactAnsi(const wchar_t* wide, char* ansi, int size);

// The ANSI form of `wide` with "?" in place of each character that has no
// exact form: a text to show, never a name to act on. No file name holds
// "?", so a path shown this way names no file, where its best fit
// ("\Łog.txt" as "\Log.txt") could name another.
std::string ShownAnsi(std::wstring_view wide);

// The length in bytes of the ANSI form that the ANSI calls give `wide`,
// best fit and all: what decides whether it fits their buffers.
int AnsiLength(std::wstring_view wide);

// The wide form of an ANSI text (each ANSI character has one).
std::wstring WideText(std::string_view text);

}  // namespace foundation
