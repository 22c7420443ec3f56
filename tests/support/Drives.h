// Extra drives for tests (D: to G:, as the shortcut scan walks them): fixed
// unless asked for as a removable or CD-ROM drive.
//
//     support::ScopedDrive d('D');          // D:\ is now an empty fixed drive
//     support::ScopedDrive e('E', support::DriveKind::EmptyCdRom);  // no disc
//     support::WriteFile(d.Root() + "x.lnk", ...);
//
// The letter maps to a fresh folder of its own through Wine's mount manager
// (the way winecfg adds a drive), so every process of the prefix sees it at
// once: GetLogicalDrives lists it, GetDriveTypeA says DRIVE_FIXED and volume
// information works. The constructor returns once this process names files on
// the drive by its letter. The drive and what its folder holds go when the
// object goes; a folder in the prefix stays, empty, until the run ends (see
// the destructor).
//
// Drives belong to the whole prefix, which tests share: a test program that
// makes drives must say LOCKS drives in its brindoll_test_program call. A
// letter already in use is refused (the constructor throws).
#pragma once

#include <optional>
#include <string>

#include "support/Files.h"

namespace support {

// A CD-ROM drive without its disc is listed but never ready.
enum class DriveKind { Fixed, Removable, CdRom, EmptyCdRom };

class ScopedDrive {
public:
    // The drive's folder is made in `within` (a folder of the prefix) when
    // given, in the prefix's temporary folder otherwise.
    explicit ScopedDrive(char letter, DriveKind kind = DriveKind::Fixed, const std::string& within = {});
    // A second letter for the folder of `drive` (which must outlive it): one
    // folder that two letters name. Wine names the files there by the one
    // first in the alphabet; the constructor returns once this process does.
    ScopedDrive(char letter, const ScopedDrive& drive);
    ~ScopedDrive();
    ScopedDrive(const ScopedDrive&) = delete;
    ScopedDrive& operator=(const ScopedDrive&) = delete;

    char Letter() const { return letter_; }
    // "D:\"
    std::string Root() const { return std::string(1, letter_) + ":\\"; }
    // The folder behind the drive, by its path on C:.
    const std::string& Folder() const { return folder_; }

private:
    // Maps the letter onto the folder as `kind` says, and waits until this
    // process names the root by `namedBy`.
    void Define(DriveKind kind, char namedBy);

    char letter_;
    std::optional<TempFolder> ownFolder_;  // none: another drive's folder
    std::string folder_;
    bool keepRoot_ = false;  // the root folder stays, emptied, when the drive goes
};

// A folder on another Unix file system than the prefix's temporary folder
// (/dev/shm, by Z:), which no rename from the prefix's drives reaches, as
// another disk; empty when there is none. A drive made there is another
// volume.
std::string OtherVolumeFolder();

}  // namespace support
