// The drive boxes of the history cleaner by the drives present: captions,
// ticks, visibility, places, the counts the saved choices use, and the
// drives a search walks for them.
#include <gtest/gtest.h>

#include <vector>

#include "cleaner/DriveBoxes.h"
#include "cleaner/windows/HistoryCleanerWindow.h"

using namespace cleaner;
using foundation::Drive;

namespace {

constexpr int F = foundation::kDriveFixed;
constexpr int R = foundation::kDriveRemovable;
constexpr int CD = foundation::kDriveCDRom;
constexpr int NET = foundation::kDriveNetwork;

struct Box {
    std::string caption;
    int value;
    bool visible;
    std::string drive;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "{\"" << b.caption << "\", " << b.value << ", " << b.visible << ", \"" << b.drive << "\"}";
}

struct Layout {
    std::vector<Drive> drives;
    std::vector<Box> boxes;
    int driveCheckCount;
    int savedDriveBoxes;
};

std::vector<Box> BoxesOf(const FrmFilesDelete& window)
{
    std::vector<Box> boxes;
    window.Check3.ForEach([&](int, const ui::CheckBox& b) {
        boxes.push_back({b.Caption(), b.Value(), b.Visible(), DriveOfBox(b)});
    });
    return boxes;
}

TEST(DriveBoxes, EachDriveSetsItsBoxByItsType)
{
    const Layout layouts[] = {
        // A floppy drive, a hard disk and a CD-ROM drive.
        {{{'A', R}, {'C', F}, {'D', CD}},
         {{"A: Drive (Removeable Drive)", 0, true, "A:"},
          {"C: Drive ", 1, true, "C:"},
          {"Drive D:(CD-ROM Drive)", 0, false, "D:"}},
         2, 2},
        // No floppy: the CD-ROM drive's box is a design box, shown.
        {{{'C', F}, {'D', CD}},
         {{"C: Drive ", 1, true, "C:"}, {"Drive D:(CD-ROM Drive)", 0, true, "D:"}},
         1, 1},
        // A second disk after the CD-ROM drive: its untick is saved too.
        {{{'C', F}, {'D', CD}, {'E', F}},
         {{"C: Drive ", 1, true, "C:"}, {"Drive D:(CD-ROM Drive)", 0, true, "D:"}, {"E: Drive ", 1, true, "E:"}},
         2, 3},
        // A card reader behind two disks: captioned and counted, but hidden.
        {{{'C', F}, {'D', F}, {'E', R}},
         {{"C: Drive ", 1, true, "C:"}, {"D: Drive ", 1, true, "D:"}, {"E: Drive (Removeable Drive)", 0, false, "E:"}},
         3, 3},
        // One drive only, or a network drive second: the design box that no
        // drive sets is hidden, and a network drive's box is left alone.
        {{{'C', F}}, {{"C: Drive ", 1, true, "C:"}, {"", 0, false, ""}}, 1, 1},
        {{{'C', F}, {'Z', NET}}, {{"C: Drive ", 1, true, "C:"}, {"", 0, false, ""}}, 1, 1},
        {{{'C', F}, {'D', F}, {'Z', NET}},
         {{"C: Drive ", 1, true, "C:"}, {"D: Drive ", 1, true, "D:"}, {"", 0, false, ""}},
         2, 2},
        {{}, {{"", 0, false, ""}, {"", 0, false, ""}}, 0, 0},
    };
    for (const auto& layout : layouts) {
        FrmFilesDelete window;
        DriveBoxLayout made = SetUpDriveBoxes(window.Check3, layout.drives);
        EXPECT_EQ(BoxesOf(window), layout.boxes) << layout.drives.size() << " drives";
        EXPECT_EQ(made.driveCheckCount, layout.driveCheckCount) << layout.drives.size() << " drives";
        EXPECT_EQ(made.savedDriveBoxes, layout.savedDriveBoxes) << layout.drives.size() << " drives";
    }
}

TEST(DriveBoxes, MadeBoxesLieEachBelowTheOneBefore)
{
    std::vector<Drive> drives;
    for (char letter = 'C'; letter <= 'N'; ++letter)
        drives.push_back({letter, F});
    FrmFilesDelete window;
    SetUpDriveBoxes(window.Check3, drives);
    ASSERT_EQ(window.Check3.Count(), 12);
    const int tops[] = {360, 720, 975, 1230, 1485, 1740, 1995, 2250, 2505, 2760, 3015, 3270};
    for (int k = 0; k < 12; ++k) {
        const ui::CheckBox& box = window.Check3(k);
        EXPECT_EQ(box.GetPlace().top, tops[k]) << k;
        EXPECT_EQ(box.Left(), 240) << k;
        EXPECT_EQ(box.Width(), 2535) << k;
        EXPECT_EQ(box.Height(), 255) << k;
        EXPECT_EQ(box.Font().name, window.Check3(0).Font().name);
        EXPECT_EQ(box.BackColor(), window.Check3(0).BackColor());
    }
    // The eleventh box reaches past the lower edge of the frame.
    EXPECT_GT(window.Check3(10).Top() + window.Check3(10).Height(), window.fradrives.Height());
}

// Every box ticked (as saved choices may tick a box the user never sees):
// the search walks the drives whose boxes are shown, those of the first two
// boxes and of fixed drives, up to the eleventh box, which still reaches
// into the frame.
TEST(DriveBoxes, TheSearchWalksOnlyTheDrivesWhoseTickedBoxesTheUserSees)
{
    std::vector<Drive> twelveDisks;
    for (char letter = 'C'; letter <= 'N'; ++letter)
        twelveDisks.push_back({letter, F});
    const struct {
        const char* machine;
        std::vector<Drive> drives;
        std::string searched;
    } cases[] = {
        {"a USB stick behind two disks", {{'C', F}, {'D', F}, {'E', R}}, "CD"},
        {"a floppy drive and a card reader first", {{'A', R}, {'B', R}, {'C', F}}, "ABC"},
        {"a CD-ROM drive second, then a disk", {{'C', F}, {'D', CD}, {'E', F}}, "CDE"},
        {"a CD-ROM drive behind two disks", {{'C', F}, {'D', F}, {'E', CD}, {'F', F}}, "CDF"},
        {"a network drive second", {{'C', F}, {'Z', NET}}, "C"},
        {"twelve disks", twelveDisks, "CDEFGHIJKLM"},
    };
    for (const auto& c : cases) {
        FrmFilesDelete window;
        SetUpDriveBoxes(window.Check3, c.drives);
        window.Check3.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kChecked); });
        std::string searched;
        for (std::size_t k = 0; k < c.drives.size(); ++k) {
            std::string drive = std::string(1, c.drives[k].DriveLetter) + ":";
            if (SearchesDrive(window.Check3(static_cast<int>(k)), drive))
                searched += c.drives[k].DriveLetter;
        }
        EXPECT_EQ(searched, c.searched) << c.machine;
    }
    // Unticked, or set for another drive (the drives have changed since the
    // boxes were made): not walked.
    FrmFilesDelete window;
    SetUpDriveBoxes(window.Check3, {{'C', F}, {'D', F}});
    window.Check3(1).SetValue(ui::CheckBox::kUnchecked);
    EXPECT_FALSE(SearchesDrive(window.Check3(1), "D:"));
    EXPECT_FALSE(SearchesDrive(window.Check3(0), "D:"));
    window.Check3(1).SetValue(ui::CheckBox::kGrayed);
    EXPECT_TRUE(SearchesDrive(window.Check3(1), "D:"));
}

}  // namespace
