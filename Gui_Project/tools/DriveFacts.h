// A drive as the system-information window reads it, the way the scripting
// file-system object offers drives: letter, type, share and volume name,
// serial number, file system and sizes. Each read goes to the system anew
// and may raise; error 71 when the drive is not ready.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tools {

class DriveFacts {
public:
    virtual ~DriveFacts() = default;

    virtual char DriveLetter() const = 0;
    // kDriveUnknown to kDriveRamDisk (foundation/Drives.h).
    virtual int DriveType() const = 0;
    // The network share a drive stands for; "" when there is none.
    virtual std::string ShareName() const = 0;
    virtual std::string VolumeName() const = 0;
    virtual std::int32_t SerialNumber() const = 0;
    virtual std::string FileSystem() const = 0;
    // In bytes; the space available is what the user may still use.
    virtual double TotalSize() const = 0;
    virtual double AvailableSpace() const = 0;
};

// The machine's drives, A: to Z:. Their reads run in the error mode that
// shows no "insert a disk" box.
std::vector<std::unique_ptr<DriveFacts>> MachineDrives();

}  // namespace tools
