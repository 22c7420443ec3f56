// The deletion of the found files, its counts and its summary box.
#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CleanerTesting.h"
#include "cleaner/Deletion.h"
#include "cleaner/FileSize.h"
#include "cleaner/FoundFiles.h"
#include "foundation/ListedFile.h"
#include "support/ImportHook.h"
#include "support/Links.h"
#include "support/ScriptedDriver.h"
#include "ui/Label.h"
#include "ui/VirtualListView.h"

using namespace cleaner;

namespace {

struct Deletion : ::testing::Test {
    support::ScriptedDriver driver;
    support::TempFolder folder;
    ui::VirtualListView view;
    FoundFileList found{view};
    ui::Label total;
    // The rows are listed as a walk of the folder lists them.
    const std::shared_ptr<const foundation::WalkStart> start =
        std::make_shared<const foundation::WalkStart>(foundation::StartWalk(folder.Path() + "\\"));

    Deletion() { total.SetCaption("Total wasted size: 3 Bytes  - 3 File(s)"); }
    void List(const std::string& name)
    {
        found.Add({name, folder.Path() + "\\", 1, FormatFileSize(1, "."), start});
    }
    void Make(const std::string& name)
    {
        support::WriteFile(folder / name, "x");
        List(name);
    }
    std::string Summary(int total, int deleted, int skipped)
    {
        return "Summary:\r\rTotal file(s):\t" + std::to_string(total) + "\r\rDeleted file(s):\t" +
               std::to_string(deleted) + "\r\rSkipped file(s) (Read Only/Sharing Violation):\t" +
               std::to_string(skipped);
    }
    void ExpectOneSummary(int t, int d, int s)
    {
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, Summary(t, d, s));
        EXPECT_EQ(driver.Boxes()[0].caption, "History Cleaner");
        EXPECT_EQ(driver.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(driver.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
        EXPECT_EQ(view.Count(), 0);
        EXPECT_EQ(found.Count(), 0);
        EXPECT_EQ(total.Caption(), "");
    }
};

TEST_F(Deletion, DeletesWhatItCanAndCountsTheRest)
{
    Make("plain.tmp");
    Make("readonly.tmp");
    cleanertest::SetReadOnly(folder / "readonly.tmp", true);
    Make("held.tmp");
    cleanertest::HeldOpen held(folder / "held.tmp", FILE_SHARE_READ | FILE_SHARE_WRITE);
    List("vanished.tmp");
    Make("twice.tmp");
    List("twice.tmp");
    // A row no walk listed.
    support::WriteFile(folder / "unwalked.tmp", "x");
    found.Add({"unwalked.tmp", folder.Path() + "\\", 1, FormatFileSize(1, ".")});
    support::MakeFolder(folder / "now a folder.tmp");
    List("now a folder.tmp");

    DeletionSummary summary = DeleteFoundFiles(found, total, nullptr);

    EXPECT_EQ(cleanertest::FilesBelow(folder.Path()), (std::set<std::string>{"held.tmp", "readonly.tmp", "unwalked.tmp"}));
    EXPECT_TRUE(support::Exists(folder / "now a folder.tmp"));
    EXPECT_EQ(summary.total, 8);
    EXPECT_EQ(summary.deleted, 2);
    EXPECT_EQ(summary.skipped, 6);
    ExpectOneSummary(8, 2, 6);
}

TEST_F(Deletion, AnEmptyListShowsNoughts)
{
    DeleteFoundFiles(found, total, nullptr);
    ExpectOneSummary(0, 0, 0);
}

// The deletion keeps control until its box: no pump, and every row still
// listed behind the box.
TEST_F(Deletion, HandsNoControlAndKeepsTheRowsUntilItsBox)
{
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        Make(name);
    int rowsAtBox = -1;
    driver.OnBox([&](const support::RecordedBox&) { rowsAtBox = view.Count(); });
    DeleteFoundFiles(found, total, nullptr);
    EXPECT_EQ(driver.Yields(), 0);
    EXPECT_EQ(rowsAtBox, 3);
    EXPECT_TRUE(cleanertest::FilesBelow(folder.Path()).empty());
    ExpectOneSummary(3, 3, 0);
}

// A stand-in for SetFileInformationByHandle that runs `beforeDeletion` once,
// just before the first delete disposition is set.
support::ImportHook* setInformationHook = nullptr;
std::function<void()> beforeDeletion;

BOOL WINAPI SwappingBeforeDeletion(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size)
{
    if (beforeDeletion && kind == FileDispositionInfo && static_cast<FILE_DISPOSITION_INFO*>(info)->DeleteFile)
        std::exchange(beforeDeletion, nullptr)();
    return setInformationHook->Original<decltype(&SetFileInformationByHandle)>()(file, kind, info, size);
}

// A folder below the walk's start swapped for a link to an outside folder
// holding files of the same names, once the first file is opened and
// checked: neither that file nor the next is deleted, both count as
// skipped, and the outside files keep their names, bytes and attributes.
TEST_F(Deletion, AFolderSwappedForALinkAsAFileIsDeletedCountsItAsSkipped)
{
    support::TempFolder outside;
    for (const char* name : {"a.tmp", "b.tmp"}) {
        support::WriteFile(outside / name, std::string("outside ") + name);
        SetFileAttributesA((outside / name).c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    const DWORD attributes = GetFileAttributesA((outside / "a.tmp").c_str());
    Make("plain.tmp");
    support::MakeFolder(folder / "sub");
    for (const char* name : {"a.tmp", "b.tmp"}) {
        support::WriteFile(folder / (std::string("sub\\") + name), "listed");
        found.Add({name, folder / "sub\\", 1, FormatFileSize(1, "."), start});
    }
    support::ImportHook hook("SetFileInformationByHandle", reinterpret_cast<const void*>(&SwappingBeforeDeletion));
    setInformationHook = &hook;
    beforeDeletion = [&] { support::SwapFolderForLink(folder / "sub", outside.Path()); };

    DeletionSummary summary = DeleteFoundFiles(found, total, nullptr);
    setInformationHook = nullptr;

    EXPECT_FALSE(beforeDeletion);
    EXPECT_EQ(summary.deleted, 1);
    EXPECT_EQ(summary.skipped, 2);
    ExpectOneSummary(3, 1, 2);
    EXPECT_EQ(support::NamesIn(folder / "sub (moved)"), (std::vector<std::string>{"a.tmp", "b.tmp"}));
    EXPECT_EQ(support::NamesIn(outside.Path()), (std::vector<std::string>{"a.tmp", "b.tmp"}));
    for (const char* name : {"a.tmp", "b.tmp"}) {
        EXPECT_EQ(support::ReadFile(outside / name), std::string("outside ") + name);
        EXPECT_EQ(GetFileAttributesA((outside / name).c_str()), attributes) << name;
    }
}

}  // namespace
