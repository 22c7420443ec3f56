#include "registryscan/Walkers.h"

#include <cstring>
#include <optional>

#include "foundation/Error.h"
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

// The next subkey's name, or false when the enumeration ends (no more
// subkeys, or a name or class that does not fit its buffer).
bool NextSubkey(const RegistryKey& key, DWORD index, std::string& name)
{
    return key.SubkeyName(index, name, kNameBuffer, kNameBuffer);
}

// The keys without values that stand for a problem themselves: an empty
// type-library help folder, an empty file-association "OpenWithList".
bool IsEmptyKeyProblem(const std::string& key)
{
    return (Holds(key, "TypeLib\\") && Holds(key, "\\HELPDIR")) ||
           (Holds(key, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\") &&
            Holds(key, "\\OpenWithList"));
}

// The sections whose checks only the keys without values reach.
bool ChecksOnlyEmptyKeys(const std::string& section)
{
    return section == kRegistryIntegrity || section == kFileExtensions;
}

}  // namespace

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
        char nameBuffer[kNameBuffer];
        BYTE dataBuffer[kDataBuffer];
        std::memset(nameBuffer, ' ', sizeof nameBuffer);
        std::memset(dataBuffer, ' ', sizeof dataBuffer);
        DWORD nameLength = kNameBuffer;
        DWORD dataLength = kDataBuffer;
        DWORD type = REG_NONE;
        LONG result =
            ::RegEnumValueA(opened, index, nameBuffer, &nameLength, nullptr, &type, dataBuffer, &dataLength);
        if (result == ERROR_NO_MORE_ITEMS && index == 0 && IsEmptyKeyProblem(key))
            CheckPathExistinDirectory(target, "", section, "", root, rootName, key);
        if (result != ERROR_SUCCESS)
            return;
        std::string name(nameBuffer, nameLength);
        // The value as GetSubKeyValue reads it, from the data just read.
        std::string text = foundation::ValueText(type, dataBuffer, dataLength);
        target.ShowValue(text);
        if (target.StopRequested())
            return;
        if (!ChecksOnlyEmptyKeys(section))
            CheckPathExistinDirectory(target, text, section, name, root, rootName, key);
        if (target.StopRequested())
            return;
        ui::Yield();
    }
}

// EnumerateRegKeys on its key, once opened. Each subkey is opened once, by
// its name from this key's handle, and that one handle serves both the
// subkey's values and its subtree: what the system would have granted two
// opens of the same key, it grants the one (a key whose subkeys may not be
// listed still gives its values, and the other way round).
void WalkSubkeys(ScanTarget& target, const RegistryKey& opened, std::int32_t root, const std::string& key,
                 const std::string& section, const std::string& rootName)
{
    std::string name;
    for (DWORD index = 0; NextSubkey(opened, index, name); ++index) {
        std::string path = key + "\\" + name;
        target.ShowKey(name);
        RegistryKey subkey;
        if (subkey.Open(opened.get(), name) == ERROR_SUCCESS) {
            foundation::LoggingErrors("EnumerateRegKeyValues",
                                      [&] { WalkValues(target, subkey.get(), root, path, section, rootName); });
            foundation::LoggingErrors("EnumerateRegKeys",
                                      [&] { WalkSubkeys(target, subkey, root, path, section, rootName); });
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
        for (DWORD index = 0; !target.NamesWalkStopRequested() && NextSubkey(opened, index, name); ++index) {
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
