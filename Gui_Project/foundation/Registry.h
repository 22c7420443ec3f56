// Thin wrappers over the registry functions for single values and keys, and
// the Windows family the program runs on. Each opens what it needs, makes one
// or two registry calls and closes what it opened. Root keys travel as their
// handles (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE); any open
// key may stand in their place. Key paths are relative to that key.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace foundation {

// A value as the wrappers read and write it: text (type 1) or a 32-bit number
// (type 4).
using RegistryValue = std::variant<std::string, std::int32_t>;

inline constexpr DWORD kRegString = REG_SZ;   // 1
inline constexpr DWORD kRegNumber = REG_DWORD;  // 4

// Reads a string or number value of `root`\`path`, opening the key with all
// access rights. True when read: `value` then holds the text (a number as
// its decimal digits); otherwise `value` is left as it was. A raised error is
// logged as "QueryValue".
bool QueryValue(HKEY root, const std::string& path, const std::string& name, std::string& value);

// Reads a value of an open key. Returns the registry's result code: 0 when
// read, the failing call's code, or -1 for a type other than 1 or 4 (value
// left as it was). A string value that cannot be read empties `value`; one
// whose text has no exact ANSI form gives ERROR_NO_UNICODE_TRANSLATION and
// leaves it as it was.
LONG QueryValueEx(HKEY key, const std::string& name, std::optional<RegistryValue>& value);

// A value exactly as the registry holds it: its type and its bytes.
struct RawValue {
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const RawValue&) const = default;
};

// Reads a value of an open key whole (an empty name is the default value)
// by the wide call, however long it is, and again if it grows between two
// calls. Returns the registry's result code; `value` holds what was read
// when it is 0.
LONG ReadRawValue(HKEY key, const std::wstring& name, RawValue& value);

// Writes a value into an open key (not a root's predefined handle) with
// exactly this type and these bytes.
// RegSetValueExW would not: it adds a NUL to a string whose last character
// is not one whenever the two bytes after its data happen to be zero, so a
// string stored without its terminator (as the native call lets installers
// store it) could come back two bytes longer. Returns the registry's result
// code.
LONG WriteRawValue(HKEY key, const std::wstring& name, DWORD type, std::string_view data);

// A value's data as text: a string up to its first NUL (a multi-string's
// first string), a 32-bit number as signed decimal text, empty text for
// every other type.
std::string ValueText(DWORD type, const BYTE* data, DWORD size);

// The same for data read by the wide calls (strings in UTF-16): nothing
// when the string has no exact ANSI form (foundation/ExactText.h).
std::optional<std::string> ExactValueText(DWORD type, const BYTE* data, DWORD size);

// Data read by the wide calls as wide text, up to its first NUL, taken as a
// string whatever its type.
std::wstring WideValueText(const RawValue& value);

// The size the ANSI calls give for data read by the wide calls: a string
// type's in the ANSI code page, any other as it is.
DWORD AnsiDataSize(DWORD type, const BYTE* data, DWORD size);

// A value of an open key as text, as ExactValueText gives it, read by the
// wide call; a value that cannot be read, or has no exact ANSI form, gives
// empty text (a raised error is logged as "GetSubKeyValue").
std::string GetSubKeyValue(HKEY key, const std::string& name);

// Creates the key path (every missing key on it); reports nothing.
void CreateNewKey(HKEY root, const std::string& path);

// Writes a value, creating the key path when it is missing. A failed write is
// ignored; a raised error is logged as "SetKeyValue".
void SetKeyValue(HKEY root, const std::string& path, const std::string& name, const RegistryValue& value,
                 DWORD type);

// Writes a value into an open key: type 1 as text with its NUL, type 4 as a
// 32-bit signed number (a text that is no number raises, which is logged as
// "SetValueEx" and gives 0). Any other type writes nothing and gives 0.
// Returns the registry's result code (0 = written).
LONG SetValueEx(HKEY key, const std::string& name, DWORD type, const RegistryValue& value);

// Deletes a value (an empty name is the key's default value); reports nothing.
void DeleteValue(HKEY root, const std::string& path, const std::string& name);

// Deletes a key that has no subkeys; reports nothing.
void DeleteRegistryKey(HKEY root, const std::string& path);

// The platform: 1 for the 95/98/Me family, 2 for the NT family, 0 when the
// query fails (logged as "GetVersion" when it raises).
DWORD GetVersion();

// A registry value as a 32-bit number, as the type-4 writes convert it:
// blanks around an optional sign and decimal digits. Raises 13 (type
// mismatch) for anything else and 6 (overflow) outside the 32-bit range.
std::int32_t ToRegistryNumber(const RegistryValue& value);

}  // namespace foundation
