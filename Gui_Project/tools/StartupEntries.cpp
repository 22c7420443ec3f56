/*
 * Lists start-up commands by walking two registry trees depth first, and moves single values
 * between them when a tick changes. One walker object serves both trees, Run first and the
 * settings second, and carries its state from one to the other. A move works out the matching key
 * in the other tree, copies the value, verifies the copy, deletes the original and then updates
 * the entry in memory. The entry's root, path and parked flag must therefore stay in step, since
 * the next move starts from them.
 */
#include "tools/StartupEntries.h"

#include <algorithm>
#include <cctype>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"
#include "foundation/Settings.h"
#include "ui/Driver.h"

namespace tools {
namespace {

using foundation::RawValue;
using foundation::ReadRawValue;
using foundation::RegistryKey;

// Every key name fits: the registry allows 255 characters.
constexpr DWORD kSubkeyNameBuffer = 256;

const char kWalkText[] = "RegWindowsStartup of  frmstartupmanager";
const char kListText[] = "RegWindowsStartupKeyValues of frmstartupmanager";

bool StartsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               // The casts matter: toupper is undefined for negative values, which a signed char
               // gives for characters above 127.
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
    // The backslash test keeps sibling keys out: against a base ending in "Run", a path ending in
    // "RunOnce" leaves "Once" and is refused, while "Run\Sub" leaves "\Sub".
    return rest.empty() || rest[0] == '\\';
}

std::string ParkedBase(const StartupPlaces& places)
{
    return places.settingsPath + "\\" + kParkedSection;
}

// Holds references to the caller's list and stop function, so both must outlive it.
class StartupWalk {
public:
    StartupWalk(std::vector<StartupEntry>& entries, const std::function<bool()>& stopRequested)
        : entries_(entries), stopRequested_(stopRequested)
    {
    }

    void Walk(HKEY root, const std::string& path, bool parked)
    {
        foundation::LoggingErrors(kWalkText, [&] {
            RegistryKey key;
            if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS)
                return;
            // The first key that opens lists its own values here. Nested calls find the flag set,
            // because the caller has already listed their key just before descending. With the Run
            // key opened first, the later walk of the settings key skips that key's own values and
            // lists only its sections.
            if (!listedFirstKey_) {
                ListValues(root, path, parked);
                listedFirstKey_ = true;
            }
            using Enumerated = RegistryKey::Enumerated;
            std::string name;
            for (DWORD index = 0;; ++index) {
                Enumerated got = key.SubkeyName(index, name, kSubkeyNameBuffer);
                if (got == Enumerated::End)
                    return;
                if (got == Enumerated::PassOver)
                    continue;  // no name of ours would open it
                std::string subkey = path + "\\" + name;
                ListValues(root, subkey, parked);
                Walk(root, subkey, parked);
                ui::Yield();
                // This leaves one level of the recursion only; each outer level asks again once
                // its nested walk returns, so the stop request has to stay raised for the whole
                // walk to unwind.
                if (stopRequested_ && stopRequested_())
                    return;
            }
        });
    }

private:
    void ListValues(HKEY root, const std::string& path, bool parked)
    {
        foundation::LoggingErrors(kListText, [&] {
            RegistryKey key;
            if (key.Open(root, path, KEY_READ) != ERROR_SUCCESS)
                return;
            for (const std::string& name : key.ValueNames()) {
                std::string command = key.ReadText(name);
                std::string text = foundation::RemoveArguments(command);
                // A command that is a bare file name without a folder is left out. The uncut
                // command is stored beside the shortened text.
                if (text.find('\\') != std::string::npos)
                    entries_.push_back({text, name, command, root, path, parked});
                ui::Yield();
            }
        });
    }

    std::vector<StartupEntry>& entries_;
    const std::function<bool()>& stopRequested_;
    bool listedFirstKey_ = false;
};

// Copies `name` from `fromPath` to `toPath` (created when missing), checks
// the copy, then deletes the original. A value of that name already at the
// destination is kept: the move fails unless it is the same value. The
// value goes over as its type and bytes, exactly. (Names are the listing's
// exact ANSI names, each with one wide form.)
LONG MoveValue(HKEY fromRoot, const std::string& fromPath, HKEY toRoot, const std::string& toPath,
               const std::string& valueName)
{
    const std::wstring name = foundation::WideText(valueName);
    RegistryKey from;
    // The right to delete is asked for at the start, so a source key that refuses it ends the move
    // before anything is written at the destination.
    LONG result = from.Open(fromRoot, fromPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (result != ERROR_SUCCESS)
        return result;
    RawValue value;
    if ((result = ReadRawValue(from.get(), name, value)) != ERROR_SUCCESS)
        return result;

    RegistryKey to;
    // Created only after the source value was read, so a value that has vanished leaves no new
    // empty key behind.
    result = to.Create(toRoot, toPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (result != ERROR_SUCCESS)
        return result;
    RawValue there;
    bool existed = ReadRawValue(to.get(), name, there) == ERROR_SUCCESS;
    // An equal value already there counts as a finished copy: the write is skipped and only the
    // original is deleted.
    if (existed && !(there == value))
        return ERROR_ALREADY_EXISTS;
    if (!existed) {
        result = foundation::WriteRawValue(to.get(), name, value.type, value.data);
        if (result != ERROR_SUCCESS)
            return result;
        RawValue copy;
        if ((result = ReadRawValue(to.get(), name, copy)) != ERROR_SUCCESS)
            return result;
        if (!(copy == value)) {
            ::RegDeleteValueW(to.get(), name.c_str());
            return ERROR_INVALID_DATA;
        }
    }
    result = ::RegDeleteValueW(from.get(), name.c_str());
    // Only a copy written by this call is taken back; a value that was there beforehand stays.
    if (result != ERROR_SUCCESS && !existed)
        ::RegDeleteValueW(to.get(), name.c_str());  // back as it was: the original stays
    return result;
}

}  // namespace

StartupPlaces StartupPlaces::Program()
{
    // The roots and the Run path come from the member defaults; only the product key has to be
    // looked up.
    StartupPlaces places;
    places.settingsPath = foundation::ProductKeyPath();
    return places;
}

std::vector<StartupEntry> ListStartupEntries(const StartupPlaces& places, const std::function<bool()>& stopRequested)
{
    std::vector<StartupEntry> entries;
    StartupWalk walk(entries, stopRequested);
    walk.Walk(places.runRoot, places.runPath, false);
    walk.Walk(places.settingsRoot, places.settingsPath, true);
    return entries;
}

// The part below one base is appended to the other, so "Sub" under Run maps to "Run\Sub" under the
// settings key and back again. A parked entry from a section other than `Run` fails the prefix
// test and gets empty text.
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
    // An entry with nowhere to go counts as success and remains unchanged, still parked.
    if (target.empty())
        return ERROR_SUCCESS;
    HKEY targetRoot = entry.parked ? places.runRoot : places.settingsRoot;
    LONG result = MoveValue(entry.root, entry.keyPath, targetRoot, target, entry.name);
    if (result == ERROR_SUCCESS) {
        // Changed only after the whole move succeeded, so a failed one can be retried with the
        // same entry, and the opposite tick finds the value at its new place.
        entry.root = targetRoot;
        entry.keyPath = target;
        entry.parked = !entry.parked;
    }
    return result;
}

}  // namespace tools
