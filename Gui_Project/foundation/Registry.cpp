/*
 * Reads, writes and deletes single registry values and keys, converting between the program's ANSI
 * text or 32-bit numbers and the bytes the registry holds. The calls that take a path open the key
 * and pass its handle to those that work on an open one: QueryValue to QueryValueEx, SetKeyValue
 * to SetValueEx. Stored strings are read by the wide calls and turned into ANSI only when that is
 * exact, while ReadRawValue and WriteRawValue carry the bytes unchanged. Work that may raise runs
 * in a lambda under LoggingErrors or IgnoringErrors and hands its result out through captured
 * locals.
 */
#include "foundation/Registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/RegistryKey.h"

// The native call that stores a value's bytes as given, declared here as
// ntdll exports it; its name is a counted wide text (NativeName below).
extern "C" {
__declspec(dllimport) LONG NTAPI NtSetValueKey(HANDLE key, const void* name, ULONG titleIndex, ULONG type,
                                               const void* data, ULONG size);
__declspec(dllimport) ULONG NTAPI RtlNtStatusToDosError(LONG status);
}

namespace foundation {
namespace {

// A counted wide text, as the native calls take names: lengths in bytes.
struct NativeName {
    USHORT Length;
    USHORT MaximumLength;
    const wchar_t* Buffer;
};

// The registry's longest value name, in characters.
constexpr std::size_t kLongestValueName = 16383;

// All access rights on a key.
constexpr REGSAM kAllAccess = KEY_ALL_ACCESS;  // 0xF003F

RegKey OpenAllAccess(HKEY root, const std::string& path)
{
    RegKey key;
    // The result code is dropped: callers learn of a failed open by testing the key or from the
    // next call failing on it.
    RegOpenKeyExA(root, path.c_str(), 0, kAllAccess, key.put());
    return key;
}

std::string AsText(const RegistryValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return std::to_string(std::get<std::int32_t>(value));
}

}  // namespace

// Gathers the digits in 64 bits and applies the sign last, because 2147483648 is in range only
// with a minus: "-2147483648" passes, "2147483648" raises 6 at the final check. Text such as "1.5"
// raises 13.
std::int32_t ToRegistryNumber(const RegistryValue& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    const std::string& text = std::get<std::string>(value);
    size_t i = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    // Empty or all-blank text has no first character to look at, so this must come before text[i]
    // is read.
    if (i == std::string::npos)
        Raise(13, "Type mismatch");
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    // Catches a sign with nothing after it: for "-", i is now 1 while end is 0.
    if (i > end)
        Raise(13, "Type mismatch");
    std::int64_t magnitude = 0;
    for (; i <= end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            Raise(13, "Type mismatch");
        magnitude = magnitude * 10 + (text[i] - '0');
        // Tested after each digit, so a text of any length stops here long before the 64-bit sum
        // could overflow. It also means that "99999999999x" raises 6 before its last character is
        // seen.
        if (magnitude > 2147483648LL)
            Raise(6, "Overflow");
    }
    std::int64_t number = negative ? -magnitude : magnitude;
    if (number > INT32_MAX)
        Raise(6, "Overflow");
    return static_cast<std::int32_t>(number);
}

bool QueryValue(HKEY root, const std::string& path, const std::string& name, std::string& value)
{
    bool read = false;
    LoggingErrors("QueryValue", [&] {
        // The open's outcome is not tested: without a key the query fails.
        RegKey key = OpenAllAccess(root, path);
        std::optional<RegistryValue> data;
        // An error raised within QueryValueEx can leave the code at ERROR_SUCCESS with nothing
        // stored, so data is tested as well.
        if (QueryValueEx(key.get(), name, data) == ERROR_SUCCESS && data) {
            value = AsText(*data);
            read = true;
        }
    });
    return read;
}

LONG QueryValueEx(HKEY key, const std::string& name, std::optional<RegistryValue>& value)
{
    LONG result = ERROR_SUCCESS;
    IgnoringErrors([&] {
        std::wstring wideName = WideText(name);
        DWORD type = 0;
        DWORD size = 0;
        // This first call fetches only the type, which picks the branch below, and the size, which
        // sets the string buffer.
        result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
        if (result != ERROR_SUCCESS)
            return;
        if (type == REG_SZ) {
            std::vector<BYTE> data(size);
            result = RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, data.data(), &size);
            if (result != ERROR_SUCCESS) {
                value.reset();
                return;
            }
            // The second call sets size to the bytes it found, which may be fewer than the buffer
            // holds if the value shrank in between.
            std::optional<std::string> text = ExactValueText(REG_SZ, data.data(), std::min<DWORD>(size, data.size()));
            if (!text) {
                result = ERROR_NO_UNICODE_TRANSLATION;
                return;
            }
            value = *text;
        } else if (type == REG_DWORD) {
            DWORD number = 0;
            size = sizeof number;
            // The buffer is fixed at four bytes: a value with longer data fails with
            // ERROR_MORE_DATA, and the caller's value stays as it was.
            result = RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
            if (result == ERROR_SUCCESS)
                value = static_cast<std::int32_t>(number);
        } else {
            // REG_EXPAND_SZ and REG_MULTI_SZ end up here too, although they hold text.
            result = -1;
        }
    });
    return result;
}

std::string ValueText(DWORD type, const BYTE* data, DWORD size)
{
    switch (type) {
    case REG_SZ:
    case REG_MULTI_SZ: {
        std::string text(reinterpret_cast<const char*>(data), size);
        // Without a NUL, find gives npos and substr keeps the whole text, so a string stored
        // without its terminator is read in full.
        return text.substr(0, text.find('\0'));
    }
    case REG_DWORD: {
        // Read into a 4-byte number: shorter data fills its low bytes,
        // longer data does not fit and reads as empty text.
        if (size > sizeof(DWORD))
            return {};
        DWORD number = 0;
        std::memcpy(&number, data, size);
        // The signed cast makes 0xFFFFFFFF read as "-1", the same form QueryValue gives.
        return std::to_string(static_cast<std::int32_t>(number));
    }
    default:
        return {};
    }
}

namespace {

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::wstring WideData(const BYTE* data, DWORD size)
{
    // Rounds down to whole characters, so an odd last byte is dropped: 7 bytes give 3 characters.
    std::wstring wide(size / sizeof(wchar_t), L'\0');
    if (!wide.empty())
        std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
    return wide;
}

}  // namespace

std::optional<std::string> ExactValueText(DWORD type, const BYTE* data, DWORD size)
{
    if (type != REG_SZ && type != REG_MULTI_SZ)
        return ValueText(type, data, size);
    std::wstring wide = WideData(data, size);
    // The cut at the NUL comes before the conversion, so characters after it cannot make the text
    // count as inexact.
    return ExactAnsi(std::wstring_view(wide).substr(0, wide.find(L'\0')));
}

std::wstring WideValueText(const RawValue& value)
{
    std::wstring wide = WideData(reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size()));
    return wide.substr(0, wide.find(L'\0'));
}

DWORD AnsiDataSize(DWORD type, const BYTE* data, DWORD size)
{
    // Counts the whole data, closing NUL included: "abcd" with its NUL is 10 bytes in UTF-16 and
    // gives 5.
    return IsStringType(type) ? static_cast<DWORD>(AnsiLength(WideData(data, size))) : size;
}

std::string GetSubKeyValue(HKEY key, const std::string& name)
{
    std::string text;
    LoggingErrors("GetSubKeyValue", [&] {
        RawValue value;
        if (ReadRawValue(key, WideText(name), value) == ERROR_SUCCESS)
            text = ExactValueText(value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                                  static_cast<DWORD>(value.data.size()))
                       .value_or("");
    });
    return text;
}

LONG ReadRawValue(HKEY key, const std::wstring& name, RawValue& value)
{
    // Most values fit the first buffer and are read with one call.
    std::string data(512, '\0');
    // Loops because another program may enlarge the value between two calls; the caller's value is
    // touched only once a read succeeds.
    for (;;) {
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(data.size());
        LONG result =
            ::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (result == ERROR_MORE_DATA) {
            // At least doubles, so each retry has more room whatever size was reported: a 600-byte
            // value moves the buffer from 512 to 1024.
            data.resize(std::max<std::size_t>(size, data.size() * 2));
            continue;
        }
        if (result != ERROR_SUCCESS)
            return result;
        // Cuts the buffer to the bytes read, since the data's length is part of the value and
        // counts when two RawValues are compared.
        data.resize(size);
        value.type = type;
        value.data = std::move(data);
        return ERROR_SUCCESS;
    }
}

LONG WriteRawValue(HKEY key, const std::wstring& name, DWORD type, std::string_view data)
{
    if (name.size() > kLongestValueName)
        return ERROR_INVALID_PARAMETER;
    // The length check above keeps this cast exact: 16383 characters are 32766 bytes, which a
    // USHORT holds, while a much longer name would wrap round to a shorter one.
    auto bytes = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    NativeName nativeName{bytes, bytes, name.c_str()};
    LONG status = NtSetValueKey(key, &nativeName, 0, type, data.data(), static_cast<ULONG>(data.size()));
    // The native call answers with an NTSTATUS, which is turned into the Win32 code that callers
    // compare with ERROR_SUCCESS.
    return static_cast<LONG>(RtlNtStatusToDosError(status));
}

void CreateNewKey(HKEY root, const std::string& path)
{
    IgnoringErrors([&] {
        RegKey key;
        RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAllAccess, nullptr, key.put(),
                        nullptr);
    });
}

void SetKeyValue(HKEY root, const std::string& path, const std::string& name, const RegistryValue& value,
                 DWORD type)
{
    LoggingErrors("SetKeyValue", [&] {
        RegKey key = OpenAllAccess(root, path);
        // The key is created only when it cannot be opened, then opened again because CreateNewKey
        // closes its own handle. If that fails too, the write below fails on the empty key and its
        // code is dropped.
        if (!key) {
            CreateNewKey(root, path);
            key = OpenAllAccess(root, path);
        }
        SetValueEx(key.get(), name, type, value);
    });
}

LONG SetValueEx(HKEY key, const std::string& name, DWORD type, const RegistryValue& value)
{
    LONG result = ERROR_SUCCESS;
    bool ran = LoggingErrors("SetValueEx", [&] {
        if (type == REG_SZ) {
            std::string text = AsText(value);
            result = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>(text.size() + 1));
        } else if (type == REG_DWORD) {
            // Converted before the write, so text that is no number raises while the stored value
            // is still untouched.
            DWORD number = static_cast<DWORD>(ToRegistryNumber(value));
            result = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                    sizeof number);
        }
    });
    return ran ? result : 0;
}

void DeleteValue(HKEY root, const std::string& path, const std::string& name)
{
    IgnoringErrors([&] {
        RegistryKey key;
        // Asks for the system's default access, not all rights. With an empty path the key is root
        // itself, which RegistryKey borrows and does not close.
        if (key.Open(root, path) != ERROR_SUCCESS)
            return;  // without a key the deletion could only fail
        RegDeleteValueA(key.get(), name.c_str());
    });
}

void DeleteRegistryKey(HKEY root, const std::string& path)
{
    // Windows refuses to delete a key that still has subkeys, so a caller removing a tree must
    // start with the deepest keys.
    IgnoringErrors([&] { RegDeleteKeyA(root, path.c_str()); });
}

DWORD GetVersion()
{
    DWORD platform = 0;
    LoggingErrors("GetVersion", [&] {
        OSVERSIONINFOA info = {};
        // Must be set before the call, which uses it to tell which form of the structure it was
        // given and fails without it.
        info.dwOSVersionInfoSize = sizeof info;  // 148
        std::fill(std::begin(info.szCSDVersion), std::end(info.szCSDVersion), ' ');
        if (GetVersionExA(&info))
            platform = info.dwPlatformId;
    });
    return platform;
}

}  // namespace foundation
