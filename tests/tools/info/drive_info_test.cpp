// The drive picker: a drive's entry and its volume boxes, on drives given as
// records (not ready, a network share, full) and on the prefix's own drives.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "support/Drives.h"
#include "support/ScriptedDriver.h"
#include "tools/DriveInfo.h"

using namespace tools;

namespace {

// A drive as a record. A drive that is not ready raises 71 on every read
// but its letter and type; `failing` raises its error on that read alone.
struct RecordedDrive : DriveFacts {
    // The defaults describe a ready, fixed NTFS drive C: with no label, serial 0 and no space, so
    // a test sets only the fields its case turns on.
    char letter = 'C';
    int type = foundation::kDriveFixed;
    bool ready = true;
    std::string share, volume;
    std::int32_t serial = 0;
    std::string fileSystem = "NTFS";
    double total = 0, available = 0;
    // An empty string switches this off, because each read passes a non-empty name to Read and so
    // nothing equals it. The text must match the method's name exactly, or no error is raised.
    std::string failing;  // the name of a read that raises error 5

    // Letter and type bypass Read, which is why they still answer on a drive that is not ready.
    char DriveLetter() const override { return letter; }
    int DriveType() const override { return type; }
    std::string ShareName() const override { return Read("ShareName", share); }
    std::string VolumeName() const override { return Read("VolumeName", volume); }
    std::int32_t SerialNumber() const override { return Read("SerialNumber", serial); }
    std::string FileSystem() const override { return Read("FileSystem", fileSystem); }
    double TotalSize() const override { return Read("TotalSize", total); }
    double AvailableSpace() const override { return Read("AvailableSpace", available); }

    // Each guarded read passes its own name and its value through here. The value comes back
    // unchanged unless one of the two errors is raised first.
    template <typename T>
    T Read(const std::string& what, T value) const
    {
        // Readiness is tested before `failing`, so a drive with both set raises 71 and not 5.
        if (!ready)
            foundation::Raise(foundation::kErrDiskNotReady, "Disk not ready");
        if (what == failing)
            foundation::Raise(5, "Invalid procedure call or argument");
        return value;
    }
};

// Owns the seven text boxes that a test hands to ShowDriveInfo and reads back afterwards. It has
// to outlive the call, since the results are read from these same boxes.
struct Boxes {
    ui::TextBox type, serial, fileSystem, total, used, free, volume;
    // The initialisers follow the order of VolumeBoxes' members, with volume last. Swapping two of
    // them would still compile, as all are text boxes, and would send values to the wrong box.
    VolumeBoxes Targets() { return {type, serial, fileSystem, total, used, free, volume}; }
    // Volume comes second here, unlike in Targets, so each expected list must be written as type,
    // volume, serial, file system, total, used, free.
    std::vector<std::string> Texts() const
    {
        return {type.Text(), volume.Text(), serial.Text(), fileSystem.Text(), total.Text(), used.Text(), free.Text()};
    }
};

using Texts = std::vector<std::string>;

TEST(DriveInfo, EntriesNameNetworkDrivesByShareAndOthersByVolume)
{
    RecordedDrive network;
    network.letter = 'N';
    network.type = foundation::kDriveNetwork;
    network.share = "\\\\files\\team";
    network.volume = "TEAMVOL";
    // Only the label is set, so this is the default fixed drive C: and its entry is "C: SYSTEM".
    RecordedDrive labelled;
    labelled.volume = "SYSTEM";
    RecordedDrive unlabelled;
    unlabelled.letter = 'D';
    RecordedDrive floppy;
    floppy.letter = 'A';
    floppy.type = foundation::kDriveRemovable;
    // Reading this drive's volume name raises 71. DriveEntry has to absorb that and give the
    // letter, colon and space alone: "A: ".
    floppy.ready = false;
    // Copied after the network record is filled in, so it still has the volume name "TEAMVOL". The
    // expected "N: " shows that a network drive without a share name does not fall back to its
    // volume name.
    RecordedDrive shareless = network;
    shareless.share = "";
    EXPECT_EQ(DriveEntry(network), "N: \\\\files\\team");
    EXPECT_EQ(DriveEntry(labelled), "C: SYSTEM");
    EXPECT_EQ(DriveEntry(unlabelled), "D: ");
    EXPECT_EQ(DriveEntry(floppy), "A: ");
    EXPECT_EQ(DriveEntry(shareless), "N: ");

    // Any other failure is the caller's.
    labelled.failing = "VolumeName";
    // The entry for this record was already checked above, so it can now be made to fail. Error 5
    // has to leave DriveEntry, and the line after the call is reached only if it was swallowed.
    try {
        DriveEntry(labelled);
        ADD_FAILURE() << "no error";
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST(DriveInfo, VolumeBoxesOfReadyNotReadyAndFullDrives)
{
    RecordedDrive fixed;
    fixed.volume = "SYSTEM";
    // A serial with the top bit set, which would be 3130553941 if read as unsigned. The box is
    // expected to show it signed and without thousands separators.
    fixed.serial = -1164413355;
    fixed.total = 80026361856.0;
    // Used space is the difference: 80,026,361,856 - 12,884,901,888 = 67,141,459,968.
    fixed.available = 12884901888.0;
    RecordedDrive floppy;
    floppy.letter = 'A';
    floppy.type = foundation::kDriveRemovable;
    floppy.ready = false;
    RecordedDrive full = fixed;
    // With nothing available the used box equals the total, and the free box is expected to be
    // empty rather than "0".
    full.available = 0;
    RecordedDrive odd = fixed;
    // A type that has no name leaves only the type box empty; the other six are still filled.
    odd.type = 6;
    struct Case {
        const char* what;
        // A reference, so the records must stay alive as long as the table does. They are locals
        // of the same test, declared before it.
        const RecordedDrive& drive;
        Texts boxes;  // type, volume, serial, file system, total, used, free
    } cases[] = {
        {"ready", fixed, {"Fixed", "SYSTEM", "-1164413355", "NTFS", "80,026,361,856", "67,141,459,968", "12,884,901,888"}},
        {"not ready", floppy, {"Removable", "", "", "", "", "", ""}},
        {"no space left", full, {"Fixed", "SYSTEM", "-1164413355", "NTFS", "80,026,361,856", "80,026,361,856", ""}},
        {"a type of no name", odd, {"", "SYSTEM", "-1164413355", "NTFS", "80,026,361,856", "67,141,459,968", "12,884,901,888"}},
    };
    for (const auto& c : cases) {
        // The driver and the boxes are new for each case, so neither message boxes nor texts carry
        // over from the case before.
        support::ScriptedDriver driver;
        Boxes boxes;
        ShowDriveInfo(c.drive, boxes.Targets());
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        // This holds for the floppy too: error 71 empties its boxes without a message, unlike
        // other errors.
        EXPECT_TRUE(driver.Boxes().empty()) << c.what;
    }
}

TEST(DriveInfo, AnyOtherFailureIsShownAndEndsTheBoxes)
{
    support::ScriptedDriver driver;
    RecordedDrive drive;
    drive.volume = "SYSTEM";
    drive.serial = 42;
    drive.total = 2048;
    drive.available = 1024;
    // The failing read lies in the middle of the sequence, so the boxes show which reads came
    // before it and which never happened.
    drive.failing = "FileSystem";
    Boxes boxes;
    ShowDriveInfo(drive, boxes.Targets());
    // Type and serial were written before the error. The volume box is empty although the record
    // has a label, so the volume is filled after the file system, as are the three sizes.
    EXPECT_EQ(boxes.Texts(), (Texts{"Fixed", "", "42", "", "", "", ""}));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Error Number: 5\r\nError Description: Invalid procedure call or argument");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    // No icon bits are set; the box is a plain one with an OK button.
    EXPECT_EQ(driver.Boxes()[0].Icon(), 0u);
    EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
}

// The prefix's drives: C:, a made fixed drive and Z:, which the test prefix
// types as a network drive that Wine gives no share name.
TEST(DriveInfo, ThePrefixsDrives)
{
    // The drive has to exist before MachineDrives is called, or the list would have no D: entry.
    support::ScopedDrive made('D');
    std::vector<std::string> entries;
    const DriveFacts* d = nullptr;
    // This container owns the drives and `d` points into it, so it must stay alive and unchanged
    // until the last use of `d`.
    auto drives = MachineDrives();
    for (const auto& drive : drives) {
        entries.push_back(DriveEntry(*drive));
        if (drive->DriveLetter() == 'D')
            d = drive.get();
    }
    EXPECT_NE(std::find(entries.begin(), entries.end(), "C: "), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "D: "), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Z: "), entries.end());
    // Stops the test here if D: was not listed, since `d` is dereferenced below.
    ASSERT_NE(d, nullptr);

    support::ScriptedDriver driver;
    Boxes boxes;
    ShowDriveInfo(*d, boxes.Targets());
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(boxes.type.Text(), "Fixed");
    EXPECT_EQ(boxes.fileSystem.Text(), "NTFS");
    EXPECT_FALSE(boxes.total.Text().empty());
    // Windows is asked directly for the size to compare with. Only the total is compared, because
    // free space can change between two reads.
    ULARGE_INTEGER available{}, total{};
    ASSERT_TRUE(GetDiskFreeSpaceExA("D:\\", &available, &total, nullptr));
    EXPECT_EQ(d->TotalSize(), static_cast<double>(total.QuadPart));
}

}  // namespace
