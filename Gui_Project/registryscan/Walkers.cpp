#include "registryscan/Walkers.h"

#include <optional>
#include <string_view>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/Handlers.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"
#include "registryscan/ScanDrives.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/Driver.h"

namespace registryscan {
namespace {

using foundation::RegistryKey;

using Enumerated = RegistryKey::Enumerated;

// The next subkey's name: End when the enumeration ends (no more subkeys,
// or a name or class that does not fit its buffer), PassOver for a name
// with no exact ANSI form.
Enumerated NextSubkey(const RegistryKey& key, DWORD index, std::string& name)
{
    return key.SubkeyName(index, name, kNameBuffer, kNameBuffer);
}

// One value as the scan reads it: its name and the text its data gives.
struct ReadValue {
    Enumerated got = Enumerated::End;
    std::string name;
    std::string text;
};

// The value at `index`, read by RegEnumValueW into buffers that hold what
// the ANSI buffers hold: a name or data whose ANSI form does not fit ends
// the enumeration, as it would there. A name or a string whose ANSI form is
// not exact is passed over (read through the ANSI call, it would name
// another value or another file), and so is a value really named
// "(Default)", whose row would read as the unnamed value's.
ReadValue EnumerateValue(HKEY key, DWORD index, LONG& result)
{
    wchar_t name[kNameBuffer];
    // A string whose ANSI form fits has at most as many wide characters as
    // the ANSI buffer has bytes: twice that, and one for an odd size.
    BYTE data[2 * kDataBuffer + 1];
    DWORD nameLength = kNameBuffer;
    DWORD dataLength = sizeof data;
    DWORD type = REG_NONE;
    result = ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataLength);
    ReadValue read;
    if (result != ERROR_SUCCESS || foundation::AnsiDataSize(type, data, dataLength) > kDataBuffer)
        return read;
    std::wstring_view wideName(name, nameLength);
    std::optional<std::string> exactName = foundation::ExactAnsi(wideName);
    if (!exactName) {
        if (foundation::AnsiLength(wideName) < static_cast<int>(kNameBuffer))
            read.got = Enumerated::PassOver;
        return read;
    }
    if (exactName->size() >= kNameBuffer)
        return read;
    std::optional<std::string> text = foundation::ExactValueText(type, data, dataLength);
    read.got = text && *exactName != kDefaultValueName ? Enumerated::Name : Enumerated::PassOver;
    read.name = std::move(*exactName);
    read.text = text.value_or("");
    return read;
}

}  // namespace

bool IsEmptyKeyProblem(const std::string& key)
{
    return (Holds(key, "TypeLib\\") && Holds(key, "\\HELPDIR")) ||
           (Holds(key, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\") &&
            Holds(key, "\\OpenWithList"));
}

bool ChecksOnlyEmptyKeys(const std::string& section)
{
    return section == kRegistryIntegrity || section == kFileExtensions;
}

HKEY RootKey(std::int32_t root)
{
    // The root handles are the sign-extended 32-bit values.
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(root));
}

namespace {

// EnumerateRegKeyValues on its key, once opened.
void WalkValues(ScanTarget& target, HKEY opened, std::int32_t root, const std::string& key,
                const std::string& section, const std::string& rootName)
{
    for (DWORD index = 0;; ++index) {
        if (target.StopRequested())
            return;
        LONG result = ERROR_SUCCESS;
        ReadValue value = EnumerateValue(opened, index, result);
        if (result == ERROR_NO_MORE_ITEMS && index == 0 && IsEmptyKeyProblem(key))
            CheckPathExistinDirectory(target, "", section, "", root, rootName, key);
        if (value.got == Enumerated::End)
            return;
        if (value.got == Enumerated::Name) {
            target.ShowValue(value.text);
            if (target.StopRequested())
                return;
            if (!ChecksOnlyEmptyKeys(section))
                CheckPathExistinDirectory(target, value.text, section, value.name, root, rootName, key);
            if (target.StopRequested())
                return;
        }
        ui::Yield();
    }
}

// EnumerateRegKeys on its key, once opened. Each subkey is opened once, by
// its name from this key's handle, with the access the system grants by
// default, and that one handle serves both the subkey's values and its
// subtree: what the system would have granted two opens of the same key, it
// grants the one (a key whose subkeys may not be listed still gives its
// values, and the other way round).
void WalkSubkeys(ScanTarget& target, const RegistryKey& opened, std::int32_t root, const std::string& key,
                 const std::string& section, const std::string& rootName)
{
    std::string name;
    for (DWORD index = 0;; ++index) {
        Enumerated got = NextSubkey(opened, index, name);
        if (got == Enumerated::End)
            return;
        if (got == Enumerated::Name) {
            std::string path = key + "\\" + name;
            target.ShowKey(name);
            // A subkey that is a registry link is opened as the link itself and
            // not entered: what it leads to lies outside the walk.
            RegistryKey subkey;
            if (subkey.OpenIfNotLink(opened.get(), name, MAXIMUM_ALLOWED) == ERROR_SUCCESS) {
                foundation::LoggingErrors("EnumerateRegKeyValues",
                                          [&] { WalkValues(target, subkey.get(), root, path, section, rootName); });
                foundation::LoggingErrors("EnumerateRegKeys",
                                          [&] { WalkSubkeys(target, subkey, root, path, section, rootName); });
            }
        }
        if (target.StopRequested())
            return;
        ui::Yield();
    }
}

}  // namespace

void EnumerateRegKeys(ScanTarget& target, std::int32_t root, const std::string& key, const std::string& section,
                      const std::string& rootName)
{
    ScanTarget::Walking walking(target);
    ScanDrives drives;
    foundation::LoggingErrors("EnumerateRegKeys", [&] {
        RegistryKey opened;
        if (opened.Open(RootKey(root), key, KEY_ENUMERATE_SUB_KEYS) != ERROR_SUCCESS)
            return;
        WalkSubkeys(target, opened, root, key, section, rootName);
    });
}

void EnumerateRegKeyValues(ScanTarget& target, std::int32_t root, const std::string& key,
                           const std::string& section, const std::string& rootName)
{
    ScanTarget::Walking walking(target);
    ScanDrives drives;
    foundation::LoggingErrors("EnumerateRegKeyValues", [&] {
        RegistryKey opened;
        if (opened.Open(RootKey(root), key) != ERROR_SUCCESS)
            return;
        WalkValues(target, opened.get(), root, key, section, rootName);
    });
}

void EnumerateRegKeyNames(ScanTarget& target, std::int32_t root, const std::string& key)
{
    ScanTarget::Walking walking(target);
    foundation::LoggingErrors(target.Setup().namesWalkLogText, [&] {
        RegistryKey opened;
        if (opened.Open(RootKey(root), key) != ERROR_SUCCESS)
            return;
        std::string name;
        for (DWORD index = 0; !target.NamesWalkStopRequested(); ++index) {
            Enumerated got = NextSubkey(opened, index, name);
            if (got == Enumerated::End)
                return;
            if (got == Enumerated::Name)
                target.ShowKey(name);
            ui::Yield();
        }
    });
}

void WriteRegistryValue(std::int32_t root, const std::string& key, const std::string& name,
                        const foundation::RegistryValue& value)
{
    RegistryKey opened;
    if (opened.Open(RootKey(root), key) != ERROR_SUCCESS)
        return;
    std::optional<std::int32_t> number;
    try {
        number = foundation::ToRegistryNumber(value);
    } catch (const foundation::Error& error) {
        if (error.Number() != 13)  // a number too big for 32 bits goes to the caller
            throw;
    }
    if (number) {
        DWORD data = static_cast<DWORD>(*number);
        ::RegSetValueExA(opened.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                         sizeof data);
        return;
    }
    std::string text = Trim(std::get<std::string>(value));
    ::RegSetValueExA(opened.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
}

}  // namespace registryscan
