/*
 * Checks how picked and dropped paths become rows in the lists of the hide and shredder windows. A
 * test scripts the open dialog's answer first, then clicks, because the click consumes that
 * answer; afterwards it reads back rows, button state and message boxes. Dialog paths arrive
 * lower-cased while dropped ones keep their case, which decides whether a path counts as already
 * listed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "tools/FileList.h"
#include "tools/windows/FileHideWindow.h"
#include "tools/windows/ShredderWindow.h"

using namespace tools;

namespace {

std::vector<std::string> Rows(const ui::ListView& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back(list.Text(i));
    return rows;
}

using Strings = std::vector<std::string>;

TEST(DialogPaths, OneFileSeveralInAFolderAndADriveRoot)
{
    // Several files come as a folder, a zero byte, then names parted by zero bytes. The explicit
    // lengths matter, since a string built from the literal alone would end at the first zero: 7 +
    // 1 + 5 + 1 + 5 = 19.
    struct Case {
        std::string fileName;
        Strings paths;
    } cases[] = {
        {"C:\\Work\\Plan.TXT", {"c:\\work\\plan.txt"}},
        {std::string("C:\\Work\0A.txt\0b.TXT", 19), {"c:\\work\\a.txt", "c:\\work\\b.txt"}},
        // A root keeps its own backslash, so two stand between drive and name.
        {std::string("D:\\\0x.bin\0Y.bin", 15), {"d:\\\\x.bin", "d:\\\\y.bin"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogPaths(c.fileName), c.paths) << c.fileName;
}

using FileList = ToolsFixture;

TEST_F(FileList, AddAsksForSeveralFilesAndListsThemLowerCased)
{
    FrmFileHide& window = frmfilehide();
    window.Load();
    EXPECT_FALSE(window.imghide.Enabled());
    driver.AnswerOpen({"C:\\Work\\A.txt", "C:\\Work\\B.txt"});
    window.imgadd.UserClick();
    // Stops the test here if no dialog was opened, so the index below stays in range.
    ASSERT_EQ(driver.OpenRequests().size(), 1u);
    const ui::OpenFileRequest& request = driver.OpenRequests()[0];
    EXPECT_EQ(request.flags, 0x80200u);
    EXPECT_EQ(request.maxFileSize, 4096);
    EXPECT_EQ(request.filter, "All Files|*.*");
    EXPECT_EQ(Rows(window.lvwfilename), (Strings{"c:\\work\\a.txt", "c:\\work\\b.txt"}));
    EXPECT_TRUE(window.imghide.Enabled());
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(FileList, ACancelAddsNothingAndSaysNothingButTheHiderStillEnablesHide)
{
    FrmFileHide& window = frmfilehide();
    window.Load();
    window.lvwfilename.Add("c:\\kept.txt");
    driver.CancelOpen();
    window.imgadd.UserClick();
    EXPECT_EQ(Rows(window.lvwfilename), Strings{"c:\\kept.txt"});
    EXPECT_TRUE(window.imghide.Enabled());
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(FileList, ADuplicateEndsTheAddingWithItsOwnText)
{
    struct Case {
        bool dropped;
        const char* text;
    } cases[] = {{false, "Selected File is already Existing"}, {true, "This File is already Existing"}};
    for (const auto& c : cases) {
        // A new driver for each case starts with no boxes, so the count of one below belongs to
        // this case alone.
        support::ScriptedDriver local;
        FrmShredder& window = frmshredder();
        window.Load();
        window.lvwfilename.Add("c:\\w\\b.txt");
        if (c.dropped) {
            window.lvwfilename.UserDropFiles({"c:\\w\\a.txt", "c:\\w\\b.txt", "c:\\w\\c.txt"});
        } else {
            local.AnswerOpen({"C:\\W\\a.txt", "C:\\W\\B.txt", "C:\\W\\c.txt"});
            window.imgadd.UserClick();
        }
        // With b.txt already listed, a.txt is added, b.txt is refused and c.txt is not tried,
        // leaving b, a. The dialog's B.txt matches only because it was lower-cased first.
        EXPECT_EQ(Rows(window.lvwfilename), (Strings{"c:\\w\\b.txt", "c:\\w\\a.txt"})) << c.text;
        ASSERT_EQ(local.Boxes().size(), 1u) << c.text;
        EXPECT_EQ(local.Boxes()[0].text, c.text);
        EXPECT_EQ(local.Boxes()[0].caption, "Select File");
        EXPECT_EQ(local.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    }
}

TEST_F(FileList, DropsKeepTheirCaseSoTheyDifferFromDialogPaths)
{
    FrmFileHide& window = frmfilehide();
    window.Load();
    driver.AnswerOpen({"C:\\Work\\Plan.txt"});
    window.imgadd.UserClick();
    window.lvwfilename.UserDropFiles({"C:\\Work\\Plan.txt", "C:\\Work"});
    // The dropped Plan.txt differs from the listed one only in case, so it becomes a second row
    // without a message. A folder is accepted too.
    EXPECT_EQ(Rows(window.lvwfilename), (Strings{"c:\\work\\plan.txt", "C:\\Work\\Plan.txt", "C:\\Work"}));
    window.imgremove.UserClick();
    EXPECT_EQ(window.lvwfilename.Count(), 0);
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
