/*
 * Registers the program under the machine's Run key and takes it off again. Writing, looking up
 * and removing all derive the value name from the program's file name, so they meet on the same
 * value.
 */
#include "shell/StartupEntry.h"

#include "foundation/PathHelpers.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"

namespace shell {

// C:\My.Tools\Clean.Up.exe gives Clean.Up: the folder goes first, so that a dot in a folder name
// is not taken for the extension's.
std::string StartupValueName()
{
    std::string name = foundation::ProgramFile();
    if (auto slash = name.find_last_of('\\'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string StartupCommandLine()
{
    return "\"" + foundation::GetPathWithSlash(foundation::ProgramFolder()) + StartupValueName() + ".exe\" Quick";
}

LONG WriteStartupEntry()
{
    foundation::RegistryKey key;
    LONG result = key.Create(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_SET_VALUE);
    if (result != ERROR_SUCCESS)
        return result;
    return foundation::SetValueEx(key.get(), StartupValueName(), foundation::kRegString, StartupCommandLine());
}

namespace {

bool EntryExists()
{
    foundation::RegistryKey key;
    return key.Open(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
           key.HasValue(StartupValueName());
}

}  // namespace

LONG RemoveStartupEntry()
{
    // Nothing to remove is done, also for a user who may not change the key.
    if (!EntryExists())
        return ERROR_SUCCESS;
    foundation::RegistryKey key;
    LONG result = key.Open(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_SET_VALUE);
    if (result == ERROR_SUCCESS)
        result = RegDeleteValueA(key.get(), StartupValueName().c_str());
    // The value or its key may vanish after the check above; that too counts as removed.
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

}  // namespace shell
