// The machine's drives and the folder and file operations the windows and the
// scans use, by direct calls of the system.
#pragma once

#include <string>
#include <vector>

namespace foundation {

// Drive types as the scans test them.
inline constexpr int kDriveUnknown = 0;
inline constexpr int kDriveRemovable = 1;
inline constexpr int kDriveFixed = 2;
inline constexpr int kDriveNetwork = 3;
inline constexpr int kDriveCDRom = 4;
inline constexpr int kDriveRamDisk = 5;

struct Drive {
    char DriveLetter;  // upper case, without a colon
    int DriveType;     // one of the kDrive... numbers
    // True when the drive's medium can be read now.
    bool IsReady() const;
};

// The machine's drives in the system's order (A: to Z:).
std::vector<Drive> Drives();

// The type of the drive with the given letter (kDriveUnknown when none).
int DriveTypeOf(char letter);

// True when the drive's root is the host's own root directory: under Wine,
// a drive mapped to "/" under any letter (a default prefix's Z:, or a letter
// linked to "/"), which holds the whole host system. The two are compared as
// Wine compares folders, by device and inode, not by name; on Windows, which
// has no host below it, it is always false.
bool IsHostRootDrive(char letter);

// The drives as the junk search lists and walks them: Drives(), with a
// drive whose root is the host's root directory taken as a network drive,
// so that no cleaning ticks or walks the host's file system. Every other
// drive, a mapped disk included, keeps its type.
std::vector<Drive> DrivesToClean();

// True when the path names an existing folder.
bool FolderExists(const std::string& path);

// True when the path names an existing file (not a folder).
bool FileExists(const std::string& path);

// Creates the folder (its parent must exist) and returns its full path.
// Raises 58 when it exists already, 76 when its parent is missing, or the
// system's error otherwise.
std::string CreateFolder(const std::string& path);

// Creates an empty file, emptying one that exists, and closes it at once:
// one of the program's own, so only a plain file of its folder is emptied
// (foundation/ListedFile.h's OpenOwn). Raises 75 when its name is a link
// to a file or a second name of another file, 76 when its folder is
// missing, or the system's error otherwise (a folder or a link to one is
// refused as the system refuses writing it; nothing is made through a link
// to no file). With `keptIn` (a folder at the front of `path`), no folder
// below it may be a link either.
void CreateTextFile(const std::string& path, const std::string& keptIn = {});

}  // namespace foundation
