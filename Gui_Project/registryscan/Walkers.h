// The registry walkers: every registry value the scan tests is reached
// through them. Each opens only keys below the root it is given: the key it
// is given by its path (it may be a registry link), every key below it
// once, by its name from its parent's open handle, and none that is a link
// (a link below the start is not entered). Each closes every key it opened
// whichever way it returns, hands control to the message loop after every
// subkey and value, and ends at its next test of the target's stop request.
// A key that cannot be opened is no error: the walker returns.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "foundation/Registry.h"

namespace registryscan {

class ScanTarget;

// Root handles as the problem rows carry them (signed 32-bit).
inline constexpr std::int32_t kClassesRoot = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kCurrentUser = static_cast<std::int32_t>(0x80000001u);
inline constexpr std::int32_t kLocalMachine = static_cast<std::int32_t>(0x80000002u);

// The key handle of a root given by its 32-bit value.
HKEY RootKey(std::int32_t root);

// Fixed buffers: subkey names and classes 255 characters with their NUL,
// value names 255 characters, value data 255 bytes, in the ANSI code page.
// What does not fit ends the enumeration of that key. Names and texts are
// read by the wide calls within these limits; a name, or a value's text,
// with no exact ANSI form is passed over (the next one follows), and so is
// a value really named "(Default)".
inline constexpr DWORD kNameBuffer = 255;
inline constexpr DWORD kDataBuffer = 255;

// The keys without values that stand for a problem themselves: an empty
// type-library help folder, an empty file-association "OpenWithList".
bool IsEmptyKeyProblem(const std::string& key);
// The sections whose checks only the keys without values reach.
bool ChecksOnlyEmptyKeys(const std::string& section);

// Walks the subtree below `key` depth first: each subkey's values, then its
// own subtree. The key's own values are not read.
void EnumerateRegKeys(ScanTarget& target, std::int32_t root, const std::string& key, const std::string& section,
                      const std::string& rootName);

// Reads every value of `key` and hands it to the dispatcher; "Registry
// Integrity" and "File Extensions" reach their checks only through the keys
// without values named below.
void EnumerateRegKeyValues(ScanTarget& target, std::int32_t root, const std::string& key,
                           const std::string& section, const std::string& rootName);

// Shows the names of `key`'s direct subkeys in the key label; checks nothing.
// It goes on until the target's names-walk stop request (ScanTargetSetup).
void EnumerateRegKeyNames(ScanTarget& target, std::int32_t root, const std::string& key);

// Writes a value into an existing key: a number, or text that reads as one,
// as a 32-bit number (error 6 when it does not fit); other text without the
// blanks around it as a string. Nothing is written when the key cannot be
// opened; the results of the writes are not looked at.
void WriteRegistryValue(std::int32_t root, const std::string& key, const std::string& name,
                        const foundation::RegistryValue& value);

}  // namespace registryscan
