// One open registry key, owned: opened or created below a root or another
// key, closed when it goes. Besides its handle it offers what the program's
// walks ask of a key: its subkeys' names by index, its values' names, a
// value's text and whether a value is there; and it opens a key by its name
// only when that key is no registry link (a key made with
// REG_OPTION_CREATE_LINK, which every open by path follows to the key its
// "SymbolicLinkValue" names).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "foundation/Handles.h"

namespace foundation {

// The result code of an open that met a registry link where it enters
// none (ERROR_STOPPED_ON_SYMLINK).
inline constexpr LONG kLinkOnPath = 681;

class RegistryKey {
public:
    RegistryKey() = default;

    // RegOpenKeyExA asking for `access`. Returns the registry's result code;
    // the key is open when it is 0.
    LONG Open(HKEY parent, const std::string& path, REGSAM access);
    // RegOpenKeyA: no access mask asked for, the system grants its default.
    // An empty path gives back `parent` itself, which stays the caller's to
    // close.
    LONG Open(HKEY parent, const std::string& path);
    // RegCreateKeyExA: opens the key, creating every missing key on the path.
    LONG Create(HKEY parent, const std::string& path, REGSAM access);

    // One key by its name (RegOpenKeyExA, or with `create` RegCreateKeyExA,
    // which makes it when missing), kept open only when it is no registry
    // link: it is opened with REG_OPTION_OPEN_LINK, as the link itself should
    // it be one, and a link, or a key that cannot be told apart from one,
    // gives kLinkOnPath and is closed again.
    LONG OpenIfNotLink(HKEY parent, const std::string& name, REGSAM access, bool create = false);

    HKEY get() const { return borrowed_ ? borrowed_ : key_.get(); }
    explicit operator bool() const { return get() != nullptr; }

    // What one enumeration call gives: a name, a name to pass over (it has
    // no exact ANSI form: the next index follows), or the end.
    enum class Enumerated { Name, PassOver, End };

    // The name of the subkey at `index`, read exactly by one RegEnumKeyExW
    // call, within what RegEnumKeyExA gives into a name buffer of
    // `nameBuffer` characters and, when `classBuffer` is not 0, a class
    // buffer of that many (both counts including the NUL). End when the call
    // fails: no subkey at that index, or a name or class whose ANSI form does
    // not fit.
    Enumerated SubkeyName(DWORD index, std::string& name, DWORD nameBuffer, DWORD classBuffer = 0) const;

    // The names of the key's values, of any length, in enumeration order;
    // a name with no exact ANSI form is passed over.
    std::vector<std::string> ValueNames() const;

    // A value as text, as GetSubKeyValue reads it.
    std::string ReadText(const std::string& name) const;
    // Whether the key holds a value of that name (RegQueryValueExA asking
    // for neither its type nor its data).
    bool HasValue(const std::string& name) const;

private:
    RegKey key_;
    HKEY borrowed_ = nullptr;
};

}  // namespace foundation
