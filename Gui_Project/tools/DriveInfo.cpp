/*
 * Turns drive reads that may raise into text for the window. Both functions run their reads
 * through foundation::Trapping and use NotReady to tell an empty drive from a real failure:
 * DriveEntry passes a real failure on to its caller, ShowDriveInfo reports it and stops.
 */
#include "tools/DriveInfo.h"

#include <functional>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "tools/NumberFormat.h"
#include "tools/SystemTexts.h"
#include "ui/Driver.h"

namespace tools {
namespace {

bool NotReady()
{
    // Meant for Trapping's handlers, where the trapped error is the current one.
    return foundation::CurrentError().Number() == foundation::kErrDiskNotReady;
}

}  // namespace

std::string DriveEntry(const DriveFacts& drive)
{
    // Stays empty when the drive is not ready, so an empty drive A is listed as "A: ".
    std::string name;
    foundation::Trapping(
        [&] { name = drive.DriveType() == foundation::kDriveNetwork ? drive.ShareName() : drive.VolumeName(); },
        [] {
            // Rethrows the error being handled, which works only while the handler runs inside the
            // catch.
            if (!NotReady())
                throw;
        });
    return std::string(1, drive.DriveLetter()) + ": " + name;
}

void ShowDriveInfo(const DriveFacts& drive, const VolumeBoxes& boxes)
{
    // One closure per box, so that each read is trapped alone. The read comes before SetText
    // within a step, so a read that raises leaves the box's old text. Used bytes are a difference:
    // 1000 in total with 400 available is 600 used.
    const std::function<void()> steps[] = {
        [&] { boxes.txtdevicetype.SetText(DeviceTypeText(drive.DriveType())); },
        [&] { boxes.txtserialnumber.SetText(std::to_string(drive.SerialNumber())); },
        [&] { boxes.txtfilesystem.SetText(drive.FileSystem()); },
        [&] { boxes.txttotalbytes.SetText(FormatGrouped(drive.TotalSize())); },
        [&] { boxes.txtbytesused.SetText(FormatGrouped(drive.TotalSize() - drive.AvailableSpace())); },
        [&] { boxes.txtbytesfree.SetText(FormatGrouped(drive.AvailableSpace())); },
        [&] { boxes.txtvolumename.SetText(drive.VolumeName()); },
    };
    for (const auto& step : steps) {
        bool stop = false;
        foundation::Trapping(step, [&] {
            if (NotReady())
                return;
            foundation::Error error = foundation::CurrentError();
            ui::MsgBox("Error Number: " + std::to_string(error.Number()) + "\r\nError Description: " +
                           error.Description(),
                       MB_OK, foundation::App().Title);
            // Returning from the handler leaves only the lambda, so this flag carries the decision
            // out to the loop. The not-ready case returns before it and the next box is tried.
            stop = true;
        });
        if (stop)
            return;
    }
}

}  // namespace tools
