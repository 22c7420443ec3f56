/*
 * Reads drives through the Win32 volume calls. MachineDrives wraps each listed drive in a
 * MachineDrive, which answers letter and type from its stored record and asks the system for the
 * rest on every call. Volume and Sizes do the reading for the getters and hand failures to
 * RaiseReadError, which turns them into raised errors, while QuietDriveErrors holds the error mode
 * for the length of a read.
 */
#include "tools/DriveFacts.h"

#include <windows.h>
#include <winnetwk.h>

#include "foundation/Drives.h"
#include "foundation/Error.h"

namespace tools {
namespace {

// No "insert a disk" box while a drive is read.
class QuietDriveErrors {
public:
    // SetErrorMode returns the mode it replaces, and the destructor puts that back, also when a
    // read raises. The mode belongs to the whole process, and nested guards unwind in reverse
    // order.
    QuietDriveErrors() : previous_(::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietDriveErrors() { ::SetErrorMode(previous_); }
    // A copy would restore the old mode a second time, at the wrong moment.
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT previous_;
};

class MachineDrive final : public DriveFacts {
public:
    explicit MachineDrive(const foundation::Drive& drive) : drive_(drive) {}

    char DriveLetter() const override { return drive_.DriveLetter; }
    int DriveType() const override { return drive_.DriveType; }

    std::string ShareName() const override
    {
        QuietDriveErrors quiet;
        // WNetGetConnectionA wants the bare device name, "Z:" without a backslash. Any failure, as
        // for a local drive, gives "".
        char device[] = {drive_.DriveLetter, ':', '\0'};
        char share[MAX_PATH] = {};
        DWORD size = sizeof share;
        return ::WNetGetConnectionA(device, share, &size) == NO_ERROR ? share : "";
    }

    std::string VolumeName() const override { return Volume().name; }
    // The same 32 bits read as signed: serials from 0x80000000 up come out negative, 0xFFFFFFFF as
    // -1.
    std::int32_t SerialNumber() const override { return static_cast<std::int32_t>(Volume().serial); }
    std::string FileSystem() const override { return Volume().fileSystem; }
    // A double holds whole byte counts exactly up to 2^53.
    double TotalSize() const override { return static_cast<double>(Sizes().total); }
    double AvailableSpace() const override { return static_cast<double>(Sizes().available); }

private:
    struct VolumeRecord {
        std::string name;
        DWORD serial = 0;
        std::string fileSystem;
    };
    struct SizeRecord {
        ULONGLONG total = 0;
        ULONGLONG available = 0;
    };

    // The closing backslash is required by GetVolumeInformationA.
    std::string Root() const { return std::string(1, drive_.DriveLetter) + ":\\"; }

    // A failed read of a drive whose root cannot be reached is the drive
    // not being ready; any other failure is the system's error.
    [[noreturn]] void RaiseReadError(DWORD code) const
    {
        // The code comes in as a parameter because IsReady may itself change the last error.
        // IsReady is asked only when the code does not already settle the matter, and still under
        // the caller's quiet mode.
        if (code == ERROR_NOT_READY || !drive_.IsReady())
            foundation::Raise(foundation::kErrDiskNotReady, "Disk not ready");
        foundation::RaiseLastError(code);
    }

    VolumeRecord Volume() const
    {
        QuietDriveErrors quiet;
        char name[MAX_PATH + 1] = {};
        char fileSystem[MAX_PATH + 1] = {};
        VolumeRecord volume;
        // One call fills all three facts, yet each getter makes its own call and keeps one of
        // them, so a disk changed between two getters shows up as mixed facts.
        if (!::GetVolumeInformationA(Root().c_str(), name, sizeof name, &volume.serial, nullptr, nullptr,
                                     fileSystem, sizeof fileSystem))
            RaiseReadError(::GetLastError());
        volume.name = name;
        volume.fileSystem = fileSystem;
        return volume;
    }

    SizeRecord Sizes() const
    {
        QuietDriveErrors quiet;
        ULARGE_INTEGER available{}, total{};
        if (!::GetDiskFreeSpaceExA(Root().c_str(), &available, &total, nullptr))
            RaiseReadError(::GetLastError());
        // The record holds the total first, while the system call delivers the available space
        // first.
        return {total.QuadPart, available.QuadPart};
    }

    // A copy, so the object does not depend on the listing it was made from.
    foundation::Drive drive_;
};

}  // namespace

std::vector<std::unique_ptr<DriveFacts>> MachineDrives()
{
    std::vector<std::unique_ptr<DriveFacts>> drives;
    // Covers the listing of the drives itself; the later reads set up their own guard.
    QuietDriveErrors quiet;
    for (const foundation::Drive& drive : foundation::Drives())
        drives.push_back(std::make_unique<MachineDrive>(drive));
    return drives;
}

}  // namespace tools
