// Registry values as the backup records them: read whole (type and bytes)
// and written back exactly, and the removals of the repair with their
// result codes. Names and key paths are ANSI texts, as the problem table
// holds them; the data goes through the wide functions, so that a string
// comes back byte for byte whatever characters it holds.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/Handles.h"
#include "foundation/RegistryKey.h"
#include "registryscan/BackupFile.h"

namespace registryscan {

// The root of a problem row's MainKey when it is one of the three roots the
// scan walks ("-2147483648", "-2147483647", "-2147483646"); none otherwise.
std::optional<HKEY> ScannedRoot(const std::string& mainKey);

// The keys a loop opened, kept open for the rows after them: a scan finds
// the problems of one key one after the other, and the passes of a repair
// come back to the same keys, which would otherwise be opened and closed
// again for each row and each pass. One OpenKeys may serve all the passes of
// one run: a key held from the first pass is the very key checked when it
// was opened, and stays that key (a key moved away since is still the one
// listed); a key deleted since is let go at the next read (Forget), and
// its path opened afresh, with the checks below.
//
// A key is opened only along the way the scan's walks go: the key where the
// walk that reaches it starts (WalkStartAbove) is opened by its path and may
// be a registry link, as the system has some; each key below it is opened
// by its name from the one before, as the link itself should it be one, and
// a link there ends the open (foundation::kLinkOnPath): the scan never
// entered it, so nothing through it is read, removed or written. The keys
// on the way stay open for the next path that shares them.
class OpenKeys {
public:
    // `root`\`path` opened (or, with `create`, made) with `access`; null
    // with the registry's result code in `result` when it cannot be.
    HKEY Open(HKEY root, const std::string& path, REGSAM access, bool create, LONG& result);
    // Lets go of every key held: the next Open opens its path afresh.
    void Forget();

private:
    // A key held: the walk's start (opened by its path) or a key below it
    // (opened by its name, no link).
    struct Held {
        REGSAM access = 0;
        foundation::RegKey start;
        foundation::RegistryKey below;
        HKEY get() const { return start ? start.get() : below.get(); }
    };
    // Where a key is: its root, the walk's start and the path below that
    // start ("" for the start itself).
    using Place = std::tuple<HKEY, std::string, std::string>;
    // Lets go of the keys held below `place`, opened from the key there.
    void ForgetBelow(const Place& place);

    std::map<Place, Held> held_;
    HKEY lastRoot_ = nullptr;
    std::string lastPath_;  // the path the last key is at
    HKEY last_ = nullptr;
    REGSAM lastAccess_ = 0;
};

// A result code of these functions in words: kLinkOnPath as the reason it
// stands for, any other as the system gives it.
std::string ResultText(LONG code);

// The value `name` of `root`\`path` (an empty name is the default value):
// Kind::Value with its type and bytes, or Kind::Absent when the key or the
// value is not there. Any other failure raises.
ExactState ReadExactValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name);

// Whether `root`\`path` is there and holds no values at all.
bool KeyHoldsNoValues(OpenKeys& keys, HKEY root, const std::string& path);

// Puts a recorded value back with exactly its type and bytes (the key path
// made when missing). A state of Kind::Absent writes and deletes nothing:
// the repair removed nothing there. Returns the registry's result code
// (ERROR_SUCCESS when done).
LONG WriteExactValue(OpenKeys& keys, HKEY root, const std::string& path, const ExactState& state);

// Whether a default value's type and bytes are the blank BlankDefaultValue
// writes: one wide NUL of type REG_SZ (anything longer is not it).
bool IsRepairBlank(DWORD type, std::string_view data);

// Undoes BlankDefaultValue on a key that had no default value: deletes the
// default value while it is still the empty string the repair wrote, and
// leaves any other (or none) as it is.
LONG DeleteBlankDefaultValue(OpenKeys& keys, HKEY root, const std::string& path);

// The repair's removals: deletes the value, or sets the key's default value
// to the empty string. ERROR_FILE_NOT_FOUND when the key (or the value to
// delete) is not there.
LONG RemoveValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name);
LONG BlankDefaultValue(OpenKeys& keys, HKEY root, const std::string& path);

// The restore of a backup of six keys only: the text as a string value (the
// key path made when missing), or the default value deleted.
LONG WriteTextValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name,
                    const std::string& text);
LONG DeleteDefaultValue(OpenKeys& keys, HKEY root, const std::string& path);

}  // namespace registryscan
