#include "registryscan/PathExists.h"

#include <windows.h>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "registryscan/ScanDrives.h"

namespace registryscan {
namespace {

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDriveRoot(const std::string& path)
{
    return (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && IsDriveLetter(path[0]) && path[1] == ':';
}

bool IsNotThere(DWORD code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_NO_MORE_FILES;
}

// The look-up cannot be answered for this name: the system takes it for no
// name at all (a name it will not hold, a path too long, a file where a
// folder stands).
bool CannotBeAnswered(DWORD code)
{
    return code == ERROR_INVALID_NAME || code == ERROR_BAD_PATHNAME || code == ERROR_FILENAME_EXCED_RANGE ||
           code == ERROR_DIRECTORY;
}

// The drive the path lies on can be read now: its type as the scan knows it,
// its readiness asked now. Paths without a drive letter (relative to the
// current folder) are judged as the look-up finds them.
bool DriveCanBeRead(const std::string& path)
{
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/'))
        return false;
    if (path.size() < 2 || path[1] != ':' || !IsDriveLetter(path[0]))
        return true;
    foundation::Drive drive{path[0], ScanDrives::TypeOf(path[0])};
    if (drive.DriveType == foundation::kDriveUnknown || drive.DriveType == foundation::kDriveNetwork)
        return false;
    return drive.IsReady();
}

// 0 when the look-up finds the path, else the system's reason. A path
// without wildcards is first asked for its attributes, which finds the same
// files and folders at a fraction of the cost of a listing; a listing
// decides what that cannot.
DWORD LookUp(const std::string& path)
{
    if (IsDriveRoot(path))
        return ::GetFileAttributesA((path.substr(0, 2) + "\\").c_str()) != INVALID_FILE_ATTRIBUTES
                   ? 0
                   : ::GetLastError();
    std::string folderOrFile = path;
    if (!folderOrFile.empty() && folderOrFile.back() == '\\')
        folderOrFile.pop_back();
    if (folderOrFile.find_first_of("*?") == std::string::npos) {
        if (::GetFileAttributesA(folderOrFile.c_str()) != INVALID_FILE_ATTRIBUTES)
            return 0;
        DWORD code = ::GetLastError();
        if (IsNotThere(code))
            return code;
    }
    WIN32_FIND_DATAA found;
    foundation::FindHandle find(::FindFirstFileA(folderOrFile.c_str(), &found));
    return find ? 0 : ::GetLastError();
}

}  // namespace

bool PathExists(const std::string& path)
{
    DWORD code = LookUp(path);
    if (code == 0)
        return true;
    if (IsNotThere(code))
        return false;
    foundation::RaiseLastError(code);
}

bool PathIsMissing(const std::string& path)
{
    if (path.empty())
        return false;
    if (path.find_first_of("\"<>|") != std::string::npos)
        foundation::Raise(52, "Bad file name or number");
    DWORD code = LookUp(path);
    if (code == 0 || CannotBeAnswered(code) || !DriveCanBeRead(path))
        return false;
    if (IsNotThere(code))
        return true;
    foundation::RaiseLastError(code);
}

}  // namespace registryscan
