// The drive picker of the system-information window: a drive's entry in the
// list, and its volume information in the seven text boxes.
#pragma once

#include <string>

#include "tools/DriveFacts.h"
#include "ui/TextBox.h"

namespace tools {

// The letter, ": " and the drive's name: its share name for a network
// drive, its volume name otherwise, empty when the drive is not ready.
std::string DriveEntry(const DriveFacts& drive);

// The text boxes of the "Volume Information" frame.
struct VolumeBoxes {
    ui::TextBox& txtdevicetype;
    ui::TextBox& txtserialnumber;
    ui::TextBox& txtfilesystem;
    ui::TextBox& txttotalbytes;
    ui::TextBox& txtbytesused;
    ui::TextBox& txtbytesfree;
    ui::TextBox& txtvolumename;
};

// Fills the boxes, in that order, each by itself: a box whose read finds
// the drive not ready stays as it is and the next one is filled; any other
// failure shows "Error Number: " and "Error Description: " in a box titled
// with the application title, and the boxes after it stay as they are.
void ShowDriveInfo(const DriveFacts& drive, const VolumeBoxes& boxes);

}  // namespace tools
