#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Drives.h"
#include "foundation/ListedFile.h"
#include "support/Drives.h"

namespace {

const foundation::Drive* Find(const std::vector<foundation::Drive>& drives, char letter)
{
    auto it = std::find_if(drives.begin(), drives.end(), [&](const auto& d) { return d.DriveLetter == letter; });
    return it == drives.end() ? nullptr : &*it;
}

TEST(Drives, ListsTheMachinesDrivesWithTheirTypes)
{
    auto drives = foundation::Drives();
    const auto* c = Find(drives, 'C');
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DriveType, foundation::kDriveFixed);
    EXPECT_TRUE(c->IsReady());
    // Z: maps the Linux root and is set up as a network drive.
    const auto* z = Find(drives, 'Z');
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->DriveType, foundation::kDriveNetwork);
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end(),
                               [](const auto& a, const auto& b) { return a.DriveLetter < b.DriveLetter; }));
}

TEST(Drives, MadeDrivesAreFixedReadyAndGoAgain)
{
    {
        support::ScopedDrive d('D');
        support::ScopedDrive g('g');
        support::WriteFile(d.Root() + "marker.txt", "x");
        EXPECT_TRUE(foundation::FileExists(d.Folder() + "\\marker.txt"));

        auto drives = foundation::Drives();
        for (char letter : {'D', 'G'}) {
            const auto* drive = Find(drives, letter);
            ASSERT_NE(drive, nullptr) << letter;
            EXPECT_EQ(drive->DriveType, foundation::kDriveFixed);
            EXPECT_TRUE(drive->IsReady());
        }
        EXPECT_EQ(Find(drives, 'E'), nullptr);
        EXPECT_THROW(support::ScopedDrive again('D'), std::runtime_error);
    }
    auto drives = foundation::Drives();
    EXPECT_EQ(Find(drives, 'D'), nullptr);
    EXPECT_EQ(Find(drives, 'G'), nullptr);
    EXPECT_EQ(foundation::DriveTypeOf('D'), foundation::kDriveUnknown);
    EXPECT_FALSE((foundation::Drive{'D', foundation::kDriveUnknown}.IsReady()));
}

// Wine processes keep a drive's root in their table of drives for up to a
// second after the letter went (this one, too, since the drive was made); a
// folder made meanwhile keeps its own path all the same.
TEST(Drives, AFolderMadeRightAfterADriveWentIsNamedByItsOwnPath)
{
    support::TempFolder folder;
    { support::ScopedDrive d('D'); }
    support::MakeFolder(folder / "made");
    EXPECT_EQ(foundation::FinalPathOf(folder / "made"), foundation::FinalPathOf(folder.Path()) + "\\made");
}

}  // namespace
