#include "tools/StartupEntries.h"

#include <algorithm>
#include <cctype>

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/PathHelpers.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "registryscan/ScanState.h"
#include "ui/Driver.h"

namespace tools {
namespace {

using foundation::RegKey;

const char kWalkText[] = "RegWindowsStartup of  frmstartupmanager";
const char kListText[] = "RegWindowsStartupKeyValues of frmstartupmanager";

// A value as the registry holds it: its type and its bytes.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const RawValue&) const = default;
};

LONG ReadRaw(HKEY key, const std::string& name, RawValue& value)
{
    for (;;) {
        DWORD size = 0;
        LONG result = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
        if (result != ERROR_SUCCESS)
            return result;
        value.data.resize(size);
        result = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
        if (result == ERROR_MORE_DATA)
            continue;  // grown since the size was asked
        value.data.resize(size);
        return result;
    }
}

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

// The part of `path` below `base` ("" for the key itself, "\sub..." below
// it), or false when `path` is not `base` or a key below it.
bool Below(const std::string& path, const std::string& base, std::string& rest)
{
    if (!StartsWithNoCase(path, base))
        return false;
    rest = path.substr(base.size());
    return rest.empty() || rest[0] == '\\';
}

std::string ParkedBase(const StartupPlaces& places)
{
    return places.settingsPath + "\\" + kParkedSection;
}

// The names of a key's values, of any length, in enumeration order.
std::vector<std::string> ValueNames(HKEY key)
{
    std::vector<std::string> names;
    DWORD longest = 0;
    if (::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::vector<char> buffer(longest + 1);
    for (DWORD index = 0;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        LONG result = ::RegEnumValueA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (result != ERROR_SUCCESS)
            break;
        names.emplace_back(buffer.data(), length);
        ++index;
    }
    return names;
}

class StartupWalk {
public:
    StartupWalk(std::vector<StartupEntry>& entries) : entries_(entries) {}

    void Walk(HKEY root, const std::string& path, bool parked)
    {
        foundation::LoggingErrors(kWalkText, [&] {
            RegKey key;
            if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
                return;
            if (!listedFirstKey_) {
                ListValues(root, path, parked);
                listedFirstKey_ = true;
            }
            for (DWORD index = 0;; ++index) {
                char name[256];
                DWORD length = sizeof name;
                if (::RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                    ERROR_SUCCESS)
                    break;
                std::string subkey = path + "\\" + std::string(name, length);
                ListValues(root, subkey, parked);
                Walk(root, subkey, parked);
                ui::Yield();
                if (registryscan::StopScanning)
                    return;
            }
        });
    }

private:
    void ListValues(HKEY root, const std::string& path, bool parked)
    {
        foundation::LoggingErrors(kListText, [&] {
            RegKey key;
            if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
                return;
            for (const std::string& name : ValueNames(key.get())) {
                std::string command = foundation::GetSubKeyValue(key.get(), name);
                std::string text = foundation::RemoveArguments(command);
                if (text.find('\\') != std::string::npos)
                    entries_.push_back({text, name, command, root, path, parked});
                ui::Yield();
            }
        });
    }

    std::vector<StartupEntry>& entries_;
    bool listedFirstKey_ = false;
};

// Copies `name` from `fromPath` to `toPath` (created when missing), checks
// the copy, then deletes the original. A value of that name already at the
// destination is kept: the move fails unless it is the same value.
LONG MoveValue(HKEY fromRoot, const std::string& fromPath, HKEY toRoot, const std::string& toPath,
               const std::string& name)
{
    RegKey from;
    LONG result = ::RegOpenKeyExA(fromRoot, fromPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, from.put());
    if (result != ERROR_SUCCESS)
        return result;
    RawValue value;
    if ((result = ReadRaw(from.get(), name, value)) != ERROR_SUCCESS)
        return result;

    RegKey to;
    DWORD disposition = 0;
    result = ::RegCreateKeyExA(toRoot, toPath.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                               to.put(), &disposition);
    if (result != ERROR_SUCCESS)
        return result;
    RawValue there;
    bool existed = ReadRaw(to.get(), name, there) == ERROR_SUCCESS;
    if (existed && !(there == value))
        return ERROR_ALREADY_EXISTS;
    if (!existed) {
        result = ::RegSetValueExA(to.get(), name.c_str(), 0, value.type, value.data.data(),
                                  static_cast<DWORD>(value.data.size()));
        if (result != ERROR_SUCCESS)
            return result;
        RawValue copy;
        if ((result = ReadRaw(to.get(), name, copy)) != ERROR_SUCCESS)
            return result;
        if (!(copy == value)) {
            ::RegDeleteValueA(to.get(), name.c_str());
            return ERROR_INVALID_DATA;
        }
    }
    result = ::RegDeleteValueA(from.get(), name.c_str());
    if (result != ERROR_SUCCESS && !existed)
        ::RegDeleteValueA(to.get(), name.c_str());  // back as it was: the original stays
    return result;
}

}  // namespace

StartupPlaces StartupPlaces::Program()
{
    StartupPlaces places;
    places.settingsPath = foundation::ProductKeyPath();
    return places;
}

std::vector<StartupEntry> ListStartupEntries(const StartupPlaces& places)
{
    std::vector<StartupEntry> entries;
    StartupWalk walk(entries);
    walk.Walk(places.runRoot, places.runPath, false);
    walk.Walk(places.settingsRoot, places.settingsPath, true);
    return entries;
}

std::string CounterpartKey(const StartupPlaces& places, const StartupEntry& entry)
{
    std::string rest;
    if (entry.parked)
        return Below(entry.keyPath, ParkedBase(places), rest) ? places.runPath + rest : std::string();
    return Below(entry.keyPath, places.runPath, rest) ? ParkedBase(places) + rest : std::string();
}

LONG ApplyTick(const StartupPlaces& places, StartupEntry& entry, bool ticked)
{
    if (ticked != entry.parked)
        return ERROR_SUCCESS;  // a ticked Run entry, an unticked parked one: nothing to move
    std::string target = CounterpartKey(places, entry);
    if (target.empty())
        return ERROR_SUCCESS;
    HKEY targetRoot = entry.parked ? places.runRoot : places.settingsRoot;
    LONG result = MoveValue(entry.root, entry.keyPath, targetRoot, target, entry.name);
    if (result == ERROR_SUCCESS) {
        entry.root = targetRoot;
        entry.keyPath = target;
        entry.parked = !entry.parked;
    }
    return result;
}

}  // namespace tools
