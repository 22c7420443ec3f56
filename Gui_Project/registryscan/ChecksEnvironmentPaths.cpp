// Data that names its folder by an environment-style marker: "%Systemroot%",
// "%ProgramFiles%", "%commonprogramfiles%" (and "%Sysroot%", which ends with
// the common-files folder).
#include <windows.h>

#include <optional>

#include "foundation/Handlers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"
#include "registryscan/CheckText.h"
#include "registryscan/Checks.h"

namespace registryscan {
namespace {

const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// The text after the first `marker`, or empty text when there is none.
std::string After(const std::string& text, const std::string& marker)
{
    // InStr counts from 1 and gives 0 when the marker is absent, so the position doubles as the
    // found flag. For "%Systemroot%\a.dll" it is 1, the marker has 12 characters, and Mid starts
    // at 13, the backslash; text in front of the marker is dropped.
    std::size_t at = InStr(text, marker);
    return at ? Mid(text, static_cast<long>(at + marker.size())) : std::string();
}

// The folder and the text after its marker; nothing without a folder.
std::optional<std::string> Joined(std::optional<std::string> folder, const std::string& rest)
{
    // An empty folder still counts as a folder: the result is then `rest` alone. Only nullopt
    // passes through untouched, and CheckAllSystemdirectory tests nothing for it.
    if (folder)
        *folder += rest;
    return folder;
}

}  // namespace

// Keeps two kinds of failure apart: nullopt when the data has no exact ANSI form, empty text when
// the key cannot be opened or the value cannot be read. Callers join the empty text like any other
// folder.
std::optional<std::string> ReadFolderSetting(HKEY root, const std::string& keyPath, const std::string& name)
{
    foundation::RegistryKey key;
    if (key.Open(root, keyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return std::string();
    std::optional<foundation::RegistryValue> value;
    LONG result = foundation::QueryValueEx(key.get(), name, value);
    if (result == ERROR_NO_UNICODE_TRANSLATION)
        return std::nullopt;
    if (result != ERROR_SUCCESS || !value)
        return std::string();
    if (const auto* text = std::get_if<std::string>(&*value))
        return Trim(*text);
    // A setting stored as a number is turned into its decimal text.
    return Trim(std::to_string(std::get<std::int32_t>(*value)));
}

std::optional<std::string> GetProgramFilesPath()
{
    // Starts as empty text rather than nullopt, so a read that raises before assigning leaves the
    // same result as a missing setting.
    std::optional<std::string> path = std::string();
    foundation::LoggingErrors("GetProgramFilesPath", [&] {
        path = ReadFolderSetting(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir");
    });
    return path;
}

std::optional<std::string> GetCommonProgramFilesPath()
{
    std::optional<std::string> path = std::string();
    foundation::LoggingErrors("GetCommonProgramFilesPath", [&] {
        path = ReadFolderSetting(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir");
    });
    return path;
}

std::string CheckSystemRootDirectory(const std::string& text)
{
    std::string rest;
    foundation::LoggingErrors("CheckSystemRootDirectory", [&] {
        // A text that holds both markers is cut at %Systemroot%; one that holds neither gives
        // empty text, because After finds nothing.
        rest = Holds(text, "%Systemroot%") ? After(text, "%Systemroot%") : After(text, "%ProgramFiles%");
    });
    return rest;
}

std::string CheckCommonProgramFilesPath(const std::string& text)
{
    std::string rest;
    foundation::LoggingErrors("CheckCommonProgramFilesPath", [&] { rest = After(text, "%commonprogramfiles%"); });
    return rest;
}

void CheckAllSystemdirectory(ScanTarget& target, CheckArgs& args)
{
    foundation::LoggingErrors("CheckAllSystemdirectory", [&] {
        // A folder setting with no exact ANSI form names no folder to test.
        std::optional<std::string> path;
        // The markers are tried in the same order as in CheckSystemRootDirectory, so the folder
        // and the rest come from the same marker. Data with neither of the first two goes to the
        // last branch; if it lacks %commonprogramfiles% too, the rest is empty and the common
        // files folder itself is tested.
        if (Holds(args.KeyValue, "%Systemroot%"))
            path = foundation::GetWindowsDirectory() + CheckSystemRootDirectory(args.KeyValue);
        else if (Holds(args.KeyValue, "%ProgramFiles%"))
            path = Joined(GetProgramFilesPath(), CheckSystemRootDirectory(args.KeyValue));
        else
            path = Joined(GetCommonProgramFilesPath(), CheckCommonProgramFilesPath(args.KeyValue));
        if (path)
            RecordIfMissing(target, args, *path);
    });
}

}  // namespace registryscan
