#include "foundation/Drives.h"

#include <windows.h>

#include <cctype>

#include "foundation/Error.h"
#include "foundation/ListedFile.h"

namespace foundation {
namespace {

std::string Root(char letter)
{
    return std::string(1, letter) + ":\\";
}

// No "insert a disk" box while a removable drive is probed.
class QuietErrors {
public:
    QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(previous_); }

private:
    UINT previous_;
};

// Wine's kernel32 exports (absent on Windows): the Unix path of a Windows
// path, and the Windows path of a Unix path, each on the process heap (null
// when there is none).
using UnixFileNameFunction = char*(CDECL*)(const wchar_t*);
using DosFileNameFunction = wchar_t*(CDECL*)(const char*);

template <typename Function>
Function WineExport(const char* name)
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, name))) : nullptr;
}

[[noreturn]] void RaiseFileError(DWORD code)
{
    switch (code) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        Raise(58, "File already exists");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
        Raise(76, "Path not found");
    case ERROR_ACCESS_DENIED:
        Raise(70, "Permission denied");
    default:
        RaiseLastError(code);
    }
}

}  // namespace

bool Drive::IsReady() const
{
    QuietErrors quiet;
    // The root folder answers only while the medium can be read; asking for
    // it costs a fraction of asking for the volume's information.
    return GetFileAttributesA(Root(DriveLetter).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int DriveTypeOf(char letter)
{
    switch (GetDriveTypeA(Root(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))).c_str())) {
    case DRIVE_REMOVABLE:
        return kDriveRemovable;
    case DRIVE_FIXED:
        return kDriveFixed;
    case DRIVE_REMOTE:
        return kDriveNetwork;
    case DRIVE_CDROM:
        return kDriveCDRom;
    case DRIVE_RAMDISK:
        return kDriveRamDisk;
    default:
        return kDriveUnknown;
    }
}

std::vector<Drive> Drives()
{
    std::vector<Drive> drives;
    DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (present & (1u << i)) {
            char letter = static_cast<char>('A' + i);
            drives.push_back({letter, DriveTypeOf(letter)});
        }
    }
    return drives;
}

bool IsHostRootDrive(char letter)
{
    auto unixFileName = WineExport<UnixFileNameFunction>("wine_get_unix_file_name");
    auto dosFileName = WineExport<DosFileNameFunction>("wine_get_dos_file_name");
    if (!unixFileName || !dosFileName)
        return false;
    const wchar_t root[] = {static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(letter))), L':', L'\\', 0};
    HeapText unixPath(unixFileName(root));
    if (!unixPath)
        return false;
    // Wine gives "/" for Z: alone; any other letter linked to the host's
    // root comes back by its own path ("<prefix>/dosdevices/v:/"), so the
    // names tell nothing. Wine names a Unix folder after the first drive
    // whose root is that very folder (the same device and inode), so two
    // folders named after the same drive are one folder: the host's root,
    // when no drive maps it, is named "\\?\unix\", after none.
    HeapWideText rootName(dosFileName(unixPath.get()));
    HeapWideText hostRootName(dosFileName("/"));
    return rootName && hostRootName && lstrcmpiW(rootName.get(), hostRootName.get()) == 0;
}

std::vector<Drive> DrivesToClean()
{
    std::vector<Drive> drives = Drives();
    for (Drive& drive : drives)
        if (IsHostRootDrive(drive.DriveLetter))
            drive.DriveType = kDriveNetwork;
    return drives;
}

bool FolderExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CreateFolder(const std::string& path)
{
    if (!CreateDirectoryA(path.c_str(), nullptr))
        RaiseFileError(GetLastError());
    char full[MAX_PATH] = {};
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

void CreateTextFile(const std::string& path, const std::string& keptIn)
{
    ListedFile file = ListedFile::OpenOwn(path, GENERIC_WRITE, OwnFileOpening::Emptied, FILE_SHARE_READ, keptIn);
    if (file.Elsewhere())
        file.RaiseNotOwn(path);
    if (!file.Listed())
        RaiseFileError(file.Error());
}

}  // namespace foundation
