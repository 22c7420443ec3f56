#include "support/Drives.h"

#include <windows.h>
#include <winioctl.h>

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

}  // namespace

ScopedDrive::ScopedDrive(char letter, DriveKind kind, const std::string& within)
    : letter_(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))), folder_(within)
{
    if (GetLogicalDrives() & (1u << (letter_ - 'A')))
        throw std::runtime_error("drive " + RootOf(letter_) + " is in use");
    ULONG type = kind == DriveKind::Fixed ? DRIVE_FIXED : kind == DriveKind::Removable ? DRIVE_REMOVABLE : DRIVE_CDROM;
    if (!DefineDrive(letter_, type, kind == DriveKind::EmptyCdRom ? std::string() : UnixPath(folder_.Path())))
        throw std::runtime_error("cannot make drive " + RootOf(letter_));
}

ScopedDrive::~ScopedDrive()
{
    DefineDrive(letter_, DRIVE_NO_ROOT_DIR, {});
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
