#include "support/Drives.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "support/Links.h"

namespace support {
namespace {

// The request by which Wine's mount manager defines or removes a drive
// letter: this record, then the Unix folder (NUL-terminated) that the drive
// maps to. Type DRIVE_NO_ROOT_DIR removes the letter.
struct UnixDriveRequest {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
constexpr DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool DefineDrive(char letter, ULONG type, const std::string& unixFolder)
{
    std::string request(sizeof(UnixDriveRequest), '\0');
    UnixDriveRequest header = {};
    header.type = type;
    header.letter = static_cast<WCHAR>(std::tolower(static_cast<unsigned char>(letter)));
    if (!unixFolder.empty()) {
        header.mountPointOffset = static_cast<USHORT>(request.size());
        request += unixFolder;
        request += '\0';
    }
    header.size = static_cast<ULONG>(request.size());
    request.replace(0, sizeof header, reinterpret_cast<const char*>(&header), sizeof header);

    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, request.data(), static_cast<DWORD>(request.size()), nullptr,
                              0, &returned, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}

std::string RootOf(char letter)
{
    return std::string(1, letter) + ":\\";
}

// Wine keeps each process's table of drives for up to a second, and until it
// is read again a file on a drive just made is named by the drive that holds
// the folder (C:\users\...\Programs\x.lnk for D:\Programs\x.lnk). Code that
// compares a file's final path with where it was listed would take the drive
// for another place, so the drive is ready once its root is named as it will
// stay: by its letter, or by the first in the alphabet of two letters that
// map one folder.
bool AwaitTheDriveNamedBy(char letter, char namedBy)
{
    const std::wstring root = {static_cast<wchar_t>(letter), L':', L'\\'};
    const std::wstring named = L"\\\\?\\" + std::wstring{static_cast<wchar_t>(namedBy), L':', L'\\'};
    for (int wait = 0; wait < 300; ++wait) {
        HANDLE handle = CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            break;
        wchar_t path[MAX_PATH] = {};
        DWORD length = GetFinalPathNameByHandleW(handle, path, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        CloseHandle(handle);
        if (length < MAX_PATH && _wcsnicmp(path, named.c_str(), named.size()) == 0)
            return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

ScopedDrive::ScopedDrive(char letter, DriveKind kind, const std::string& within)
    : letter_(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))), ownFolder_(std::in_place, within),
      folder_(ownFolder_->Path()), keepRoot_(within.empty() && kind != DriveKind::EmptyCdRom)
{
    Define(kind, letter_);
}

ScopedDrive::ScopedDrive(char letter, const ScopedDrive& drive)
    : letter_(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))), folder_(drive.Folder())
{
    Define(DriveKind::Fixed, std::min(letter_, drive.Letter()));
}

void ScopedDrive::Define(DriveKind kind, char namedBy)
{
    if (GetLogicalDrives() & (1u << (letter_ - 'A')))
        throw std::runtime_error("drive " + RootOf(letter_) + " is in use");
    ULONG type = kind == DriveKind::Fixed ? DRIVE_FIXED : kind == DriveKind::Removable ? DRIVE_REMOVABLE : DRIVE_CDROM;
    if (!DefineDrive(letter_, type, kind == DriveKind::EmptyCdRom ? std::string() : UnixPath(folder_)))
        throw std::runtime_error("cannot make drive " + RootOf(letter_));
    if (kind != DriveKind::EmptyCdRom && !AwaitTheDriveNamedBy(letter_, namedBy)) {
        DefineDrive(letter_, DRIVE_NO_ROOT_DIR, {});
        throw std::runtime_error("drive " + RootOf(letter_) + " is not named by " + RootOf(namedBy));
    }
}

ScopedDrive::~ScopedDrive()
{
    DefineDrive(letter_, DRIVE_NO_ROOT_DIR, {});
    // Every Wine process keeps each drive's root in its table of drives, by
    // the folder's device and inode, for up to a second, and names a file by
    // the deepest folder of its path that is a root there. The prefix's file
    // system gives a freed inode to the next folder made, so a folder that
    // another test made in that second would be named by this gone letter.
    // The root therefore stays, emptied, for the rest of the run. A drive
    // made in a folder the test gives goes whole (the one given is another
    // file system, which does not hand its inodes on at once); a second
    // letter onto another drive's folder leaves the folder to that drive.
    if (keepRoot_)
        ownFolder_->KeepEmptied();
}

std::string OtherVolumeFolder()
{
    const std::string folder = "Z:\\dev\\shm";
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    // Another volume is one that a rename (a move without copying) cannot reach.
    TempFolder here, there(folder);
    WriteFile(here / "probe", "");
    bool renamed = MoveFileExA((here / "probe").c_str(), (there / "probe").c_str(), 0);
    return !renamed && GetLastError() == ERROR_NOT_SAME_DEVICE ? folder : std::string();
}

}  // namespace support
