// "vb.log": reading it into a window's boxes and list, and writing it back
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleanerTesting.h"
#include "cleaner/DriveBoxes.h"
#include "cleaner/JunkTable.h"
#include "cleaner/SavedChoices.h"
#include "cleaner/windows/HistoryCleanerWindow.h"
#include "support/Links.h"
#include "support/ProgramFixture.h"

using namespace cleaner;
using foundation::Drive;

namespace {

// With the CD-ROM drive last, a new window's drive digits are "010" (only C: ticked), and saving
// writes just the first two of the three.
const std::vector<Drive> kFloppyDiskCd = {
    {'A', foundation::kDriveRemovable}, {'C', foundation::kDriveFixed}, {'D', foundation::kDriveCDRom}};
// Here the CD-ROM drive sits between two disks. There are two disks but E: has the third box, so
// saving must write three digits to reach it.
const std::vector<Drive> kDiskCdDisk = {
    {'C', foundation::kDriveFixed}, {'D', foundation::kDriveCDRom}, {'E', foundation::kDriveFixed}};

// A history cleaner's boxes as its set-up leaves them for `drives`, before
// the saved choices are read.
struct Window {
    explicit Window(const std::vector<Drive>& drives) : layout(SetUpDriveBoxes(window.Check3, drives))
    {
        // The junk-type flags are shared by all windows, so each window sets them up anew. Boxes
        // that the file never reaches are expected to have a flag of -1.
        InitJunkTable();
    }

    // Gives boxes the form they have in the file, one digit each: 0 unticked, 1 ticked, 2 greyed.
    // Expected values can then be compared as plain strings.
    std::string Digits(ui::ControlArray<ui::CheckBox>& boxes) const
    {
        std::string digits;
        boxes.ForEach([&](int, const ui::CheckBox& box) { digits += static_cast<char>('0' + box.Value()); });
        return digits;
    }
    std::string Types() { return Digits(window.Check1); }
    std::string Folders() { return Digits(window.Check2); }
    std::string Drives() { return Digits(window.Check3); }
    std::vector<std::string> Exclusions() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < window.List1.ListCount(); ++i)
            entries.push_back(window.List1.List(i));
        return entries;
    }
    // Changes only what the file holds; whatever it does not reach keeps the state the constructor
    // left.
    void Read() { markcheck(window.Choices()); }
    // The layout, not the number of boxes, decides how many drive digits are written: two for
    // kFloppyDiskCd, three for kDiskCdDisk.
    void Save() { SaveChoices(window.Choices(), layout.savedDriveBoxes); }

    // Must stay declared before layout: members are built in the order of declaration, and
    // layout's initialiser already uses window.Check3.
    FrmFilesDelete window;
    DriveBoxLayout layout;
};

struct SavedChoices : ::testing::Test, support::ProgramFixture {

    void Write(const std::string& text) { support::WriteFile(programFolder / "vb.log", text); }
    std::string Written() { return support::ReadFile(programFolder / "vb.log"); }
};

// One digit for each of the twenty type boxes, which is also how a new window shows them.
const std::string kAllTypes(20, '1');

// The file holds, in order, the exclusion count, the entries, the type digits, the folder digits,
// the drive count and the drive digits. Digits take effect one by one, so those before a fault
// stand and nothing after it is read: "0030" unticks two type boxes, stops at the 3 and leaves the
// other eighteen ticked. Surplus drive digits are no fault: of "10111" the three boxes take "101".
// A negative count means no entries, and reading goes on.
TEST_F(SavedChoices, ReadingSetsWhatTheFileHoldsAndStopsAtTheFirstFault)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> exclusions;
        std::string types, folders, drives;
    } cases[] = {
        {"no file", "", {}, kAllTypes, "1111", "010"},
        {"every line", "0\r\n" + std::string(19, '0') + "1\r\n0101\r\n2\r\n11\r\n", {},
         std::string(19, '0') + "1", "0101", "110"},
        {"exclusion entries", "2\r\nC:\\keep me.txt\r\n\r\n" + kAllTypes + "\r\n1111\r\n2\r\n01\r\n",
         {"C:\\keep me.txt", ""}, kAllTypes, "1111", "010"},
        {"a type line of 19 digits", "0\r\n" + std::string(19, '0') + "\r\n0000\r\n2\r\n11\r\n", {},
         std::string(19, '0') + "1", "1111", "010"},
        {"a greyed box", "0\r\n2" + std::string(19, '1') + "\r\n1111\r\n2\r\n01\r\n", {},
         "2" + std::string(19, '1'), "1111", "010"},
        {"a digit that is no box value", "0\r\n0030\r\n", {}, "00" + std::string(18, '1'), "1111", "010"},
        {"a letter for a digit", "0\r\n" + kAllTypes + "\r\n0x00\r\n", {}, kAllTypes, "0111", "010"},
        {"more drives than boxes", "0\r\n" + kAllTypes + "\r\n1111\r\n5\r\n10111\r\n", {}, kAllTypes, "1111", "101"},
        {"no drive line", "0\r\n" + kAllTypes + "\r\n0000\r\n2\r\n", {}, kAllTypes, "0000", "010"},
        {"a count that is no number", "x\r\n" + std::string(20, '0') + "\r\n", {}, kAllTypes, "1111", "010"},
        {"a count beyond 16 bits", "40000\r\n", {}, kAllTypes, "1111", "010"},
        {"fewer entries than counted", "3\r\na\r\nb\r\n", {"a", "b"}, kAllTypes, "1111", "010"},
        {"a negative count", "-1\r\n" + std::string(20, '0') + "\r\n", {}, std::string(20, '0'), "1111", "010"},
        {"lines ended by LF alone", "0\n" + std::string(20, '0') + "\n0000\n2\n00\n", {}, std::string(20, '0'),
         "0000", "000"},
    };
    for (const auto& c : cases) {
        // All cases share one folder, so a case without text deletes the file; otherwise one left
        // there earlier would be read.
        if (!c.file.empty())
            Write(c.file);
        else
            DeleteFileA((programFolder / "vb.log").c_str());
        // A new window for each case, so that no box or list entry set by the case before counts
        // as read.
        Window w(kFloppyDiskCd);
        w.Read();
        EXPECT_EQ(w.Exclusions(), c.exclusions) << c.what;
        EXPECT_EQ(w.Types(), c.types) << c.what;
        EXPECT_EQ(w.Folders(), c.folders) << c.what;
        EXPECT_EQ(w.Drives(), c.drives) << c.what;
        // Each type box read sets its junk-type flag as a click does.
        for (int box = 0; box < kJunkTypeBoxCount; ++box)
            EXPECT_EQ(JunkTypeFlags[FlagOfBox(box)], c.types[box] == '0' ? 0 : -1) << c.what << " box " << box;
    }
}

TEST_F(SavedChoices, SavingWritesEveryLineWithCrLf)
{
    Window w(kFloppyDiskCd);
    w.window.List1.AddItem("C:\\keep me.txt");
    w.window.List1.AddItem("D:\\x.tmp");
    // Box 3 gives the fourth type digit and box 19 the last one, hence "1110...12" below.
    w.window.Check1(3).SetValue(0);
    w.window.Check1(19).SetValue(2);
    w.window.Check2(1).SetValue(0);
    w.Save();
    EXPECT_EQ(Written(), "2\r\nC:\\keep me.txt\r\nD:\\x.tmp\r\n"
                         "11101111111111111112\r\n1011\r\n2\r\n01\r\n");

    // Without drives the count is 0, and the line for the drive digits is still written, though
    // empty.
    Window empty({});
    empty.Save();
    EXPECT_EQ(Written(), "0\r\n" + kAllTypes + "\r\n1111\r\n0\r\n\r\n");
}

TEST_F(SavedChoices, ADriveUntickedStaysUntickedBehindACdRomDrive)
{
    {
        Window w(kDiskCdDisk);
        w.window.Check3(2).SetValue(0);  // E:, the second disk
        w.Save();
    }
    // The three digits stand for C:, D: and E:. Had only two been saved, E: would come back
    // ticked.
    EXPECT_EQ(Written(), "0\r\n" + kAllTypes + "\r\n1111\r\n3\r\n100\r\n");
    Window again(kDiskCdDisk);
    // Checked before reading, to show that E: starts ticked and that the "100" below comes from
    // the file.
    EXPECT_EQ(again.Drives(), "101");
    again.Read();
    EXPECT_EQ(again.Drives(), "100");
}

TEST_F(SavedChoices, AFileSavedWithTheCountOfDrivesReadsAsBefore)
{
    // An older file holds as many drive digits as removable and fixed drives.
    Write("1\r\nC:\\kept.txt\r\n" + kAllTypes + "\r\n1111\r\n2\r\n00\r\n");
    Window w(kDiskCdDisk);
    w.Read();
    // The two digits go to the first two boxes, C: and D:, and E: keeps its starting tick. Saving
    // then writes all three.
    EXPECT_EQ(w.Drives(), "001");
    w.Save();
    EXPECT_EQ(Written(), "1\r\nC:\\kept.txt\r\n" + kAllTypes + "\r\n1111\r\n3\r\n001\r\n");
}

TEST_F(SavedChoices, ExclusionEntriesAreWrittenBackOnceAtEveryClose)
{
    Write("2\r\nC:\\one.txt\r\nC:\\two.txt\r\n" + kAllTypes + "\r\n1111\r\n2\r\n01\r\n");
    // Each round reads what the last one wrote, so an entry written twice would show in the final
    // text.
    for (int opening = 0; opening < 3; ++opening) {
        Window w(kFloppyDiskCd);
        w.Read();
        w.Save();
    }
    EXPECT_EQ(Written(), "2\r\nC:\\one.txt\r\nC:\\two.txt\r\n" + kAllTypes + "\r\n1111\r\n2\r\n01\r\n");
}

TEST_F(SavedChoices, AFolderThatCannotBeWrittenRaisesTheError)
{
    Window w(kFloppyDiskCd);
    support::MakeFolder(programFolder / "vb.log");  // a folder where the file should be
    EXPECT_THROW(w.Save(), foundation::Error);
}

// A link at the file's name, to a file or a folder elsewhere (or another
// name of a file there), raises: what it leads to is neither emptied nor
// written.
TEST_F(SavedChoices, ALinkAtTheFilesNameRaisesAndWritesNothingThere)
{
    Window w(kFloppyDiskCd);
    for (support::PlantedLinks::Kind kind : support::PlantedLinks::kKinds) {
        support::PlantedLinks links;
        links.Plant(programFolder / "vb.log", kind);
        EXPECT_THROW(w.Save(), foundation::Error) << support::PlantedLinks::Describe(kind);
        // The error alone would not prove this: the target could have been emptied before the
        // error was raised.
        EXPECT_TRUE(links.Untouched()) << support::PlantedLinks::Describe(kind);
    }
}

}  // namespace
