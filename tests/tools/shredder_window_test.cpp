/*
 * Drives the shredder form as a user would: paths are dropped on its list, a method may be chosen,
 * and a click on imgnext runs the shredding. The tests then compare the message box, the rows left
 * in the list and the files on disk. A row leaves the list when its file was shredded and stays
 * when it could not be. Two tests also route WriteFile through a hook, to see the passes or to
 * change the folder in the middle of a run. The hook functions get their data through file-level
 * pointers, which must be set before the click.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ToolsFixture.h"
#include "support/ImportHook.h"
#include "support/Links.h"
#include "tools/windows/ShredderWindow.h"
#include "tools/windows/WelcomeWindow.h"

using namespace tools;
using support::Exists;

namespace {

// The base fixture is built before the members, so its setup is done when frmshredder() is called,
// and the window is loaded before a test body starts.
struct ShredderWindow : ToolsFixture {
    FrmShredder& window = frmshredder();

    ShredderWindow() { window.Load(); }
};

TEST_F(ShredderWindow, ContinueClosesTheWelcomePageAndShowsTheShredder)
{
    // Registered before the call because the click has to come while OpenShredderWindow is showing
    // the page. The cast checks nothing, so the handler relies on being handed the welcome page.
    driver.OnModal([](ui::Form& page) { static_cast<FrmWelcome&>(page).imgcontinue.UserClick(); });
    OpenShredderWindow();
    EXPECT_EQ(driver.ModalShows(), (std::vector<std::string>{"frmwelcome", "frmshredder"}));
    EXPECT_EQ(ui::LoadedInstance<FrmWelcome>(), nullptr);
}

TEST_F(ShredderWindow, AnEmptyListGetsTheHintAndTheBarStaysHidden)
{
    EXPECT_FALSE(window.pgbshredder.Visible());
    window.imgnext.UserClick();
    // ASSERT rather than EXPECT: with no box recorded, Boxes()[0] below would read past an empty
    // list.
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Before File Shredding select a file using Add button");
    EXPECT_EQ(driver.Boxes()[0].caption, "File Shredding");
    EXPECT_FALSE(window.pgbshredder.Visible());
}

// The run keeps control from the first file to its box: no pump.
TEST_F(ShredderWindow, ThreeRowsAreShreddedWithTheBarAtThreeOfThreeBeforeTheBox)
{
    std::vector<std::string> paths = {File("1.txt"), File("2.txt"), File("3.txt")};
    window.lvwfilename.UserDropFiles(paths);
    // Set inside the callback, so that a run that shows no box fails the test instead of skipping
    // the expectations in it.
    bool seen = false;
    // The callback runs while the box is up, before the click returns. That is the moment to see
    // the full bar and the three rows still listed; afterwards the list is empty and the bar
    // hidden again.
    driver.OnBox([&](const support::RecordedBox&) {
        seen = true;
        for (const auto& path : paths)
            EXPECT_FALSE(Exists(path)) << path;
        EXPECT_TRUE(window.pgbshredder.Visible());
        EXPECT_EQ(window.pgbshredder.Value(), 3);
        EXPECT_EQ(window.pgbshredder.Max(), 3);
        EXPECT_EQ(window.lvwfilename.Count(), 3);
    });
    window.imgnext.UserClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(driver.Yields(), 0);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "Selected File(s) has been Shredded");
    EXPECT_EQ(window.lvwfilename.Count(), 0);
    EXPECT_FALSE(window.pgbshredder.Visible());
}

TEST_F(ShredderWindow, FailingRowsAreReportedAndKeptTheRunGoesOn)
{
    support::MakeFolder(files / "dropped folder");
    std::string a = File("a.txt"), b = File("b.txt");
    // Two rows can be shredded and two cannot: a folder, and a path for which no file was made.
    // That gives "2 of 4".
    window.lvwfilename.UserDropFiles({a, files / "dropped folder", files / "missing.txt", b});
    window.imgnext.UserClick();
    EXPECT_FALSE(Exists(a));
    // This row comes after both failing ones, so its file is gone only if the run went on past
    // them.
    EXPECT_FALSE(Exists(b));
    EXPECT_TRUE(Exists(files / "dropped folder"));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "2 of 4 file(s) could not be shredded.");
    EXPECT_EQ(driver.Boxes()[0].caption, "File Shredding");
    EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    ASSERT_EQ(window.lvwfilename.Count(), 2);
    // The kept rows close up and keep their order: of rows 0 to 3, rows 1 and 2 become 0 and 1.
    EXPECT_EQ(window.lvwfilename.Text(0), files / "dropped folder");
    EXPECT_EQ(window.lvwfilename.Text(1), files / "missing.txt");
    EXPECT_FALSE(window.pgbshredder.Visible());
}

TEST_F(ShredderWindow, ALinkToAFileIsReportedAsNotShreddedAndItsTargetStays)
{
    support::WriteFile(outside / "secret.txt", "secret");
    support::MakeFileLink(files / "link.txt", outside / "secret.txt");
    std::string plain = File("plain.txt");
    window.lvwfilename.UserDropFiles({files / "link.txt", plain});
    window.imgnext.UserClick();
    EXPECT_FALSE(Exists(plain));
    // The content is compared, not just the name, because writing through the link would leave the
    // file in place with other bytes.
    EXPECT_EQ(support::ReadFile(outside / "secret.txt"), "secret");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "1 of 2 file(s) could not be shredded.");
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), files / "link.txt");
}

// A row is shredded only where its file was when the row was added: a
// folder on its path swapped for a link since then leads to another file,
// which stays as it was.
TEST_F(ShredderWindow, AFolderSwappedForALinkSinceTheRowWasAddedIsNotFollowed)
{
    // Returns the path as it was listed, which the row kept at the end must still show.
    const std::string listed = DropThenSwapFolder(window.lvwfilename);
    window.imgnext.UserClick();
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.txt"), "outside");
    // The file that was listed keeps its bytes too, under the folder's new name: the run gives the
    // row up and does not go after the moved file.
    EXPECT_EQ(support::ReadFile(files / "sub (moved)\\x.txt"), "listed");
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "1 of 1 file(s) could not be shredded.");
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), listed);
}

TEST_F(ShredderWindow, TheChosenEntrySelectsTheMethod)
{
    ASSERT_EQ(window.cbodestructionmethod.ListCount(), 3);
    EXPECT_EQ(window.cbodestructionmethod.List(0), "Overwrite with Zeroes (fastest, less secure)");
    EXPECT_EQ(window.cbodestructionmethod.List(1), "Overwrite with random characters and check");
    EXPECT_EQ(window.cbodestructionmethod.List(2), "Overwrite with Zeroes and random characters.");
    EXPECT_EQ(window.cbodestructionmethod.ListIndex(), -1);
    // With nothing chosen the method is 2, the same as for entry 1. Entries count from 0 and
    // methods from 1, so entry 0 gives method 1.
    EXPECT_EQ(window.Method(), 2);
    for (int entry = 0; entry < 3; ++entry) {
        window.cbodestructionmethod.UserChoose(entry);
        EXPECT_EQ(window.Method(), entry + 1);
    }
}

// What the shredder writes over a file of this size, pass by pass: "zeros"
// or "random".
constexpr DWORD kWatchedSize = 4099;
// Doubles as the switch for recording: while it is null, writes go through unrecorded.
std::vector<std::string>* passesSeen = nullptr;
// Hands the hook to the replacement functions, which are plain functions and cannot capture it.
// They use it without a null check, so it has to be set before the first hooked write.
support::ImportHook* writeHook = nullptr;

// Stands in for WriteFile, so the calling convention and parameters must match it exactly.
BOOL WINAPI WatchingWriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD done, LPOVERLAPPED overlapped)
{
    // Size is what tells a pass from other writes. This counts on the shredder covering the 4099
    // bytes in one call; a pass written in pieces would match nothing.
    if (passesSeen && size == kWatchedSize) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // A single non-zero byte makes the pass "random". A buffer of 4099 random bytes that are
        // all zero is too unlikely to matter.
        passesSeen->push_back(std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; }) ? "zeros"
                                                                                                        : "random");
    }
    // The write is still carried out, so the shredder gets a real result and goes on to remove the
    // file.
    return writeHook->Original<decltype(&WriteFile)>()(file, data, size, done, overlapped);
}

// The run hands the library the method of the chosen entry (random bytes
// with none chosen), as the passes written over each file show.
TEST_F(ShredderWindow, TheRunShredsByTheChosenEntrysMethod)
{
    struct Case {
        int entry;  // -1: none chosen
        std::vector<std::string> passes;
    } cases[] = {
        {-1, {"random"}},
        {0, {"zeros"}},
        {1, {"random"}},
        {2, {"zeros", "random"}},
    };
    support::ImportHook hook("WriteFile", reinterpret_cast<const void*>(&WatchingWriteFile));
    writeHook = &hook;
    std::vector<std::string> passes;
    // The case with no choice has to come first: the cases share one window, and an entry chosen
    // in one stays chosen for the next.
    for (const auto& c : cases) {
        if (c.entry >= 0)
            window.cbodestructionmethod.UserChoose(c.entry);
        // Made anew for each case, since the run before has removed it.
        std::string path = File("watched.bin", std::string(kWatchedSize, 'k'));
        window.lvwfilename.UserDropFiles({path});
        passes.clear();
        // Recording is on just for the click. Making the file above also writes 4099 bytes, which
        // must not count as a pass.
        passesSeen = &passes;
        window.imgnext.UserClick();
        passesSeen = nullptr;
        EXPECT_FALSE(Exists(path)) << c.entry;
        EXPECT_EQ(passes, c.passes) << c.entry;
    }
    writeHook = nullptr;
}

// A folder swapped for a link while a row's file is being overwritten: the
// file the path names now (in the link's target) keeps its name and bytes,
// and the row is reported as not shredded.
std::function<void()>* onFirstWrite = nullptr;

// Swaps the folder just before the first write of the watched size, when the shredder already
// holds the file open. Clearing the pointer makes this happen once and lets the test see that it
// did.
BOOL WINAPI SwappingWriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD done, LPOVERLAPPED overlapped)
{
    if (onFirstWrite && size == kWatchedSize) {
        (*onFirstWrite)();
        onFirstWrite = nullptr;
    }
    return writeHook->Original<decltype(&WriteFile)>()(file, data, size, done, overlapped);
}

TEST_F(ShredderWindow, AFolderSwappedForALinkDuringThePassesIsReportedAndTheOtherFileStays)
{
    support::MakeFolder(outside / "sub");
    support::WriteFile(outside / "sub\\x.bin", "outside");
    support::MakeFolder(files / "sub");
    const std::string listed = File("sub\\x.bin", std::string(kWatchedSize, 'k'));
    // Five bytes long, so writes over it do not match the watched size and cannot set off the
    // swap.
    const std::string other = File("other.bin", "other");
    window.lvwfilename.UserDropFiles({listed, other});
    std::function<void()> swap = [&] { support::SwapFolderForLink(files / "sub", outside / "sub"); };
    // Installed after the files are made, and onFirstWrite is set later still: writing the
    // 4099-byte file would otherwise trigger the swap too early.
    support::ImportHook hook("WriteFile", reinterpret_cast<const void*>(&SwappingWriteFile));
    writeHook = &hook;
    onFirstWrite = &swap;
    window.imgnext.UserClick();
    writeHook = nullptr;
    // Without this check the expectations below could hold merely because the swap never ran.
    EXPECT_EQ(onFirstWrite, nullptr);
    EXPECT_EQ(support::ReadFile(outside / "sub\\x.bin"), "outside");
    // A rename made through the swapped path would show up here as a different name.
    EXPECT_EQ(support::NamesIn(outside / "sub"), std::vector<std::string>{"x.bin"});
    EXPECT_FALSE(Exists(other));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "1 of 2 file(s) could not be shredded.");
    ASSERT_EQ(window.lvwfilename.Count(), 1);
    EXPECT_EQ(window.lvwfilename.Text(0), listed);
}

TEST_F(ShredderWindow, TheRecycleBinImageShowsTheBinModally)
{
    window.imgrecyclebin.UserClick();
    EXPECT_EQ(driver.ModalShows(), std::vector<std::string>{"frmrecyclebin"});
}

}  // namespace
