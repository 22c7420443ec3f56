#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "support/Drives.h"
#include "tools/RecycleBin.h"
#include "tools/windows/RecycleBinWindow.h"

using namespace tools;

namespace {

// Bins per root, as a shell that honours the root would report them.
struct StandInBins : RecycleBinCalls {
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> bins;  // root: items, bytes
    std::vector<std::string> queried;
    bool emptied = true;
    int empties = 0;

    bool Query(const std::string& root, std::int64_t& items, std::int64_t& bytes) override
    {
        // Recorded before the lookup, so a query for a root without a bin is seen too.
        queried.push_back(root);
        auto bin = bins.find(root);
        // A root missing from the map gives zero items and bytes and a false return; a bin entered
        // as {0, 0} returns true.
        items = bin == bins.end() ? 0 : bin->second.first;
        bytes = bin == bins.end() ? 0 : bin->second.second;
        return bin != bins.end();
    }
    bool EmptyAll(HWND) override
    {
        // Counted even when the answer is a refusal, so a test can tell a refused call from one
        // never made.
        ++empties;
        return emptied;
    }
};

struct RecycleBin : ToolsFixture {
    StandInBins shell;
    ScopedRecycleBinCalls scope{shell};
};

TEST(RecycleBinRoot, ALetterBecomesItsRoot)
{
    EXPECT_EQ(RecycleBinRoot("C"), "C:\\");
    EXPECT_EQ(RecycleBinRoot("d:\\"), "d:\\");
    EXPECT_EQ(RecycleBinRoot("E:"), "E:\\");
    // An empty drive stays empty and does not become ":\"; the empty root is the one the window
    // queries for all bins together.
    EXPECT_EQ(RecycleBinRoot(""), "");
}

TEST_F(RecycleBin, AllBinsAreQueriedOnceAndTheTotalsShow)
{
    // 2097152 bytes are 2 * 1024 * 1024, hence "2.00 MB" below.
    shell.bins[""] = {3, 2097152};
    FrmRecycleBin& window = frmrecyclebin();
    window.Load();
    EXPECT_EQ(shell.queried, std::vector<std::string>{""});
    EXPECT_EQ(window.lblnoofitems.Caption(), "Items Found in Recycle Bin: 3");
    EXPECT_EQ(window.lblsize.Caption(), "Size of the Recycle Bin is: 2.00 MB");
    // Closed and opened again: the same totals, not doubled ones.
    window.imgback.UserClick();
    frmrecyclebin().Load();
    EXPECT_EQ(frmrecyclebin().lblnoofitems.Caption(), "Items Found in Recycle Bin: 3");
    EXPECT_EQ(frmrecyclebin().lblsize.Caption(), "Size of the Recycle Bin is: 2.00 MB");
}

TEST_F(RecycleBin, TheSizeTakesTheUsersDecimalSign)
{
    char saved[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, sizeof saved);
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    // 1572864 / 1048576 is 1.5, so the decimal sign shows in the caption.
    shell.bins[""] = {1, 1572864};
    frmrecyclebin().Load();
    std::string size = frmrecyclebin().lblsize.Caption();
    // The setting is the user's, not this process's, and would outlast the test, so it is put back
    // once the caption has been copied.
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    EXPECT_EQ(size, "Size of the Recycle Bin is: 1,50 MB");
}

TEST_F(RecycleBin, MoreThan32767ItemsAreCounted)
{
    // 32767 is the largest signed 16-bit number; a count held in one could not reach 40000.
    shell.bins[""] = {40000, 0};
    FrmRecycleBin& window = frmrecyclebin();
    window.Load();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.lblnoofitems.Caption(), "Items Found in Recycle Bin: 40000");
    EXPECT_EQ(window.lblsize.Caption(), "Size of the Recycle Bin is: 0.00 MB");
}

TEST_F(RecycleBin, DeleteAcceptedResetsRefusedKeeps)
{
    shell.bins[""] = {3, 2097152};
    FrmRecycleBin& window = frmrecyclebin();
    window.Load();
    // A refused emptying must leave the totals alone and show no box; the same click is then
    // repeated with the shell accepting.
    shell.emptied = false;
    window.imgdelete.UserClick();
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_EQ(window.lblsize.Caption(), "Size of the Recycle Bin is: 2.00 MB");
    EXPECT_EQ(window.RecycleItemCount, 3);
    shell.emptied = true;
    window.imgdelete.UserClick();
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Files Deleted from Recycle Bin");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(window.lblnoofitems.Caption(), "Items Found in Recycle Bin: 0");
    EXPECT_EQ(window.lblsize.Caption(), "Size of the Recycle Bin is: 0 Bytes");
    EXPECT_EQ(window.RecycleItemCount, 0);
    EXPECT_EQ(window.RecycleBinSize, 0);
    EXPECT_EQ(shell.empties, 2);
}

// Deletes `path` into the recycle bin.
void DeleteIntoBin(const std::string& path)
{
    // The shell reads pFrom as a list of names, each ended by a null and the list by one more.
    std::string from = path + std::string(2, '\0');
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // FOF_ALLOWUNDO sends the file to the bin instead of deleting it outright; the other flags
    // keep dialogs from halting the test.
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(SHFileOperationA(&op), 0);
    ASSERT_FALSE(support::Exists(path));
}

// The shell's own query, with files deleted into the bin from two drives:
// each is counted once, however many drives there are (Wine's query gives
// the whole bin for every root, so only the growth is checked).
TEST_F(RecycleBin, TheShellsQueryCountsFilesOfTwoDrivesOnce)
{
    support::ScopedDrive d('D');
    ScopedRecycleBinCalls real(ShellRecycleBinCalls());
    std::int64_t itemsBefore = 0, bytesBefore = 0;
    // The real bin may already hold files, so the checks below are relative to this count and
    // size.
    ASSERT_TRUE(CurrentRecycleBinCalls().Query("", itemsBefore, bytesBefore));
    DeleteIntoBin(File("on c.txt", std::string(3000, 'x')));
    support::WriteFile(d.Root() + "on d.txt", std::string(5000, 'y'));
    DeleteIntoBin(d.Root() + "on d.txt");
    FrmRecycleBin& window = frmrecyclebin();
    window.Load();
    EXPECT_EQ(window.RecycleItemCount, itemsBefore + 2);
    EXPECT_EQ(window.lblnoofitems.Caption(), ItemsText(itemsBefore + 2));
    EXPECT_GE(window.RecycleBinSize, bytesBefore + 8000);
    // The files add 3000 + 5000 bytes. With an empty bin before, the size must lie from 8000 up to
    // but not including 16000, which adding the whole bin once for each of two drives would reach.
    EXPECT_LT(window.RecycleBinSize, 2 * (bytesBefore + 8000));
    EXPECT_TRUE(driver.Boxes().empty());
}

}  // namespace
