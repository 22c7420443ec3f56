// The start-up entries of the startup manager: the programs Windows starts
// for every user from the machine's Run key, and the entries the user has
// parked in the settings section `Run`. Each entry remembers the key it was
// read from and its command exactly as read; the list shows the command cut
// at its arguments.
//
// Parking moves a Run value into the section `Run` (a value of a key below
// Run goes into the same key below the section), and moving back is the
// reverse. Each move copies the value's type and bytes, reads the copy back,
// and only then deletes the original: a move that fails leaves the entry
// where it was.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tools {

inline constexpr char kMachineRunKeyPath[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kParkedSection[] = "Run";

// Where the entries live: the Run key, and the program's settings key whose
// section `Run` holds the parked entries.
struct StartupPlaces {
    HKEY runRoot = HKEY_LOCAL_MACHINE;
    std::string runPath = kMachineRunKeyPath;
    HKEY settingsRoot = HKEY_CURRENT_USER;
    std::string settingsPath;  // the product key

    // The machine's Run key and the product key.
    static StartupPlaces Program();
};

// One row of the startup manager.
struct StartupEntry {
    std::string text;     // the command cut by RemoveArguments
    std::string name;     // the value's name
    std::string command;  // the value's text as read
    HKEY root = nullptr;  // the key it was read from
    std::string keyPath;
    bool parked = false;  // read from the settings key
};

// The two walks: the Run key (its own values and those of every key below
// it), then every section of the settings key and the keys below them. Only
// values whose cut text holds a backslash become entries. Names and texts
// are read exactly: a key, a value or a text with no exact ANSI form is
// passed over (read through the ANSI calls, it would name another value). A walk hands
// control to the message loop after each subkey and ends there when a stop
// is requested (the window asks StopScanning; none: never). Failures are
// logged with the window's texts.
std::vector<StartupEntry> ListStartupEntries(const StartupPlaces& places,
                                             const std::function<bool()>& stopRequested = {});

// The key an entry moves to: for a Run entry its place below the section
// `Run`, for a parked entry its place below the Run key; empty for an entry
// of another section, which has nowhere to go.
std::string CounterpartKey(const StartupPlaces& places, const StartupEntry& entry);

// Parks an unticked Run entry or moves back a ticked parked entry; any
// other entry stays as it is. On success the entry is updated to where it
// now lives. Returns 0, or the error code of the step that failed (the
// entry then stays where it was, whole).
LONG ApplyTick(const StartupPlaces& places, StartupEntry& entry, bool ticked);

}  // namespace tools
