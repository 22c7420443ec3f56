// The junk-file search on fixtures: special folders that the current user's
// Shell Folders values and TMP point at, and made drives D: to G:.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CleanerTesting.h"
#include "cleaner/Deletion.h"
#include "cleaner/FileSize.h"
#include "cleaner/JunkTable.h"
#include "cleaner/SpecialFolders.h"
#include "cleaner/VeskLibrary.h"
#include "foundation/ExactText.h"
#include "foundation/Handlers.h"
#include "foundation/LongPath.h"
#include "support/Drives.h"
#include "support/ErrorLog.h"
#include "support/Links.h"
#include "support/ProgramFixture.h"
#include "support/ScopedRegistryValue.h"

using namespace cleaner;
using cleanertest::HeldOpen;
using cleanertest::Put;
using Paths = std::set<std::string>;

namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

struct Search : ::testing::Test, support::ProgramFixture {
    // Made before TMP points into them.
    support::TempFolder fixtures;
    const std::string temp = fixtures / "Temp";
    const std::string recent = fixtures / "Recent";
    const std::string cache = fixtures / "Cache";
    const std::string cookies = fixtures / "Cookies";
    support::ScopedDrive d{'D'};
    std::optional<cleanertest::SpecialFolders> special;
    std::unique_ptr<cleanertest::SearchControls> controls;

    Search()
    {
        for (const auto& folder : {temp, recent, cache, cookies})
            support::MakeFolder(folder);
    }

    // What a cleaner window does when it opens, with the special folders
    // given (the temporary folder by default in the fixtures).
    cleanertest::SearchControls& Open(std::optional<std::string> tempFolder = {}, bool withVesk = true)
    {
        if (withVesk)
            cleanertest::CopyVesk(programFolder.Path());
        special.emplace(tempFolder.value_or(temp + "\\"), recent, cache, cookies);
        InitJunkTable();
        LoadTempPath();
        foundation::IgnoringErrors([] { LoadShellFolders(VeskLibrary()); });
        controls = std::make_unique<cleanertest::SearchControls>();
        return *controls;
    }

    // How many rows name `path`.
    int RowsNaming(const std::string& path) const
    {
        const auto& files = controls->found.Files();
        return static_cast<int>(
            std::count_if(files.begin(), files.end(), [&](const FoundFile& f) { return f.Path() == path; }));
    }
};

TEST_F(Search, SpecialFoldersListEveryFileNoOtherProgramHolds)
{
    Put(temp, "a.txt", std::string(1536, 'a'));
    Put(temp, "sub\\b.dat");
    Put(temp, "readonly.txt");
    cleanertest::SetReadOnly(temp + "\\readonly.txt", true);
    Put(temp, ".profile");
    Put(temp, ".config\\inside.txt");
    Put(temp, "sys\\c.txt");
    SetFileAttributesA((temp + "\\sys").c_str(), FILE_ATTRIBUTE_SYSTEM);
    Put(temp, "held-none.tmp");
    Put(temp, "held-read.tmp");
    Put(temp, "held-all.tmp");
    HeldOpen none(temp + "\\held-none.tmp", 0);
    HeldOpen read(temp + "\\held-read.tmp", FILE_SHARE_READ);
    HeldOpen all(temp + "\\held-all.tmp", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    support::MakeFolder(fixtures / "Outside");
    Put(fixtures / "Outside", "outside.txt");
    support::MakeFolderLink(temp + "\\out", fixtures / "Outside");
    support::MakeFolderLink(temp + "\\loop", temp);
    Put(recent, "doc.lnk");
    Put(cache, "Content.IE5\\SYSFOLDER\\page.htm");
    SetFileAttributesA((cache + "\\Content.IE5\\SYSFOLDER").c_str(), FILE_ATTRIBUTE_SYSTEM);
    Put(cookies, "user@site.txt");
    Put(d.Root(), "x.tmp");
    const Paths before = cleanertest::FilesBelow(fixtures.Path());

    auto& c = Open();
    c.TickDrives("");
    driver.AtYield(1, [&] { EXPECT_TRUE(driver.RunningTimers().empty()) << "no progress display yet"; });
    ASSERT_TRUE(c.search.Run());

    EXPECT_EQ(c.FoundPaths(), (Paths{temp + "\\a.txt", temp + "\\sub\\b.dat", temp + "\\readonly.txt",
                                     temp + "\\sys\\c.txt", recent + "\\doc.lnk",
                                     cache + "\\Content.IE5\\SYSFOLDER\\page.htm", cookies + "\\user@site.txt"}));
    // Nothing was moved, renamed or made while the files were tested.
    EXPECT_EQ(cleanertest::FilesBelow(fixtures.Path()), before);
    // Rows: the name, the folder with a backslash, the size text; sorted by
    // name at the end.
    ASSERT_EQ(c.ListView1.Count(), 7);
    EXPECT_EQ(c.ListView1.Text(0), "a.txt");
    EXPECT_EQ(c.ListView1.SubItem(0, 1), temp + "\\");
    EXPECT_EQ(c.ListView1.SubItem(0, 2), FormatFileSize(1536));
    EXPECT_EQ(c.ListView1.SubItem(1, 1), temp + "\\sub\\");
    EXPECT_EQ(c.lbltotalmemory.Caption(),
              "Total wasted size: " + FormatFileSize(BytesOf(c.search.TotalWastedKB())) + " - 7 File(s)");
    EXPECT_EQ(c.search.TotalWastedKB(), KilobytesOf(1536) + 6 * KilobytesOf(1));
    EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(Search, DrivesListJunkByTheLongNameAndStayInTheirTree)
{
    for (const char* junk : {"SETUPLOG.TXT", "x.tmp", "Sub\\y.bak", "Sub\\Deeper\\~z.doc", "hidden.tmp",
                             "system.chk", "ro.old", "held.tmp"})
        Put(d.Root(), junk);
    SetFileAttributesA((d.Root() + "hidden.tmp").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((d.Root() + "system.chk").c_str(), FILE_ATTRIBUTE_SYSTEM);
    cleanertest::SetReadOnly(d.Root() + "ro.old", true);
    HeldOpen held(d.Root() + "held.tmp", 0);
    for (const char* kept : {"readme.txt", "a.tmpx", "archive.tmpfile", ".hidden.tmp", ".config\\x.tmp",
                             "System Volume Information\\junk.tmp"})
        Put(d.Root(), kept);
    SetFileAttributesA((d.Root() + "System Volume Information").c_str(), FILE_ATTRIBUTE_SYSTEM);
    support::MakeFolder(fixtures / "Outside");
    Put(fixtures / "Outside", "out.tmp");
    support::MakeFolderLink(d.Folder() + "\\Out", fixtures / "Outside");
    support::MakeFolderLink(d.Folder() + "\\Sub\\Loop", d.Folder());

    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("D");
    const std::string folder = CurrentFolder();
    std::string shown;
    driver.AtYield(3, [&] {
        EXPECT_EQ(CurrentFolder(), folder);
        driver.FireTimers();
        shown = c.lblsearching.Caption();
    });
    ASSERT_TRUE(c.search.Run());

    EXPECT_EQ(c.FoundPaths(), (Paths{"D:\\SETUPLOG.TXT", "D:\\x.tmp", "D:\\Sub\\y.bak", "D:\\Sub\\Deeper\\~z.doc",
                                     "D:\\hidden.tmp", "D:\\system.chk", "D:\\ro.old", "D:\\held.tmp"}));
    // The progress display shows the entry just visited; the walk never
    // made a folder current.
    EXPECT_EQ(shown.rfind("D:\\", 0), 0u) << shown;
    EXPECT_EQ(CurrentFolder(), folder);
    EXPECT_TRUE(driver.RunningTimers().empty());
    EXPECT_FALSE(c.lblsearching.Visible());
    EXPECT_EQ(c.window.MousePointer(), ui::kPointerDefault);
}

bool WideExists(const std::string& folder, const std::wstring& name)
{
    std::wstring path(folder.begin(), folder.end());
    return GetFileAttributesW((path + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The short name of the entry `name` in `folder`, as the walks list it.
std::string ShortNameOf(const std::string& folder, const std::wstring& name)
{
    const std::string held = foundation::HeldPath(foundation::WideText(folder) + L"\\" + name);
    return held.substr(held.rfind('\\') + 1);
}

TEST_F(Search, NamesThatTheCodePageWouldTurnIntoPathsAreTakenByTheirShortNames)
{
    // The ANSI listing gives U+FF3C as "\" and U+FF0F as "/": joined to their
    // folder, these names lead to files the search never lists (outside the
    // temporary folder; in a system folder of the drive, which is not walked).
    // They are listed by their short names, which name the crafted files
    // themselves, and only where the short name keeps the extension: the
    // short name of "...keep.tmpx" ends ".TMP", a junk type its own is not.
    support::MakeFolder(fixtures / "Documents");
    Put(fixtures / "Documents", "precious.txt", "precious");
    Put(d.Root(), "System Volume Information\\keep.tmp", "kept");
    SetFileAttributesA((d.Root() + "System Volume Information").c_str(), FILE_ATTRIBUTE_SYSTEM);
    const std::wstring inTemp[] = {L"a\xFF3C..\xFF3C..\xFF3C" L"Documents\xFF3Cprecious.txt",
                                   L"b\xFF0F..\xFF0F..\xFF0F" L"Documents\xFF0Fprecious.txt"};
    const std::wstring onD[] = {L"x\xFF3C..\xFF3CSystem Volume Information\xFF3Ckeep.tmp",
                                L"y\xFF0F..\xFF0FSystem Volume Information\xFF0Fkeep.tmp"};
    const std::wstring notJunk = L"z\xFF3C..\xFF3CSystem Volume Information\xFF3Ckeep.tmpx";
    for (const auto& name : inTemp)
        support::MakeWideNamedFile(temp, name, "crafted");
    for (const auto& name : onD)
        support::MakeWideNamedFile(d.Folder(), name, "crafted");
    support::MakeWideNamedFile(d.Folder(), notJunk, "not junk");
    Put(temp, "plain.txt");
    Put(d.Root(), "plain.tmp");

    auto& c = Open();
    c.TickFolders({0});
    c.TickDrives("D");
    ASSERT_TRUE(c.search.Run());
    Paths expected{temp + "\\plain.txt", "D:\\plain.tmp"};
    for (const auto& name : inTemp)
        expected.insert(temp + "\\" + ShortNameOf(temp, name));
    for (const auto& name : onD)
        expected.insert("D:\\" + ShortNameOf(d.Folder(), name));
    EXPECT_EQ(c.FoundPaths(), expected);
    EXPECT_EQ(c.lbltotalmemory.Caption().substr(c.lbltotalmemory.Caption().rfind(" - ")), " - 6 File(s)");
    DeletionSummary summary = DeleteFoundFiles(c.found, c.lbltotalmemory, nullptr);

    EXPECT_EQ(summary.deleted, 6);
    EXPECT_FALSE(support::Exists(temp + "\\plain.txt"));
    EXPECT_FALSE(support::Exists(d.Root() + "plain.tmp"));
    EXPECT_EQ(support::ReadFile(fixtures / "Documents\\precious.txt"), "precious");
    EXPECT_EQ(support::ReadFile(d.Root() + "System Volume Information\\keep.tmp"), "kept");
    for (const auto& name : inTemp)
        EXPECT_FALSE(WideExists(temp, name));
    for (const auto& name : onD)
        EXPECT_FALSE(WideExists(d.Folder(), name));
    EXPECT_TRUE(WideExists(d.Folder(), notJunk));
}

// A profile named with a letter the code page lacks ("Łukasz"): its Temp,
// Cache and Recent folders are searched by their short form, names the code
// page cannot hold in them too, and what is found there is deleted there.
// The best fit "Lukasz" is another folder, whose files are never listed; a
// folder without a short form (one that is not there) is not searched.
TEST_F(Search, AProfileTheCodePageCannotHoldIsSearchedByItsShortForm)
{
    const std::wstring profile = foundation::WideText(fixtures.Path()) + L"\\\x0141ukasz";
    ASSERT_TRUE(CreateDirectoryW(profile.c_str(), nullptr));
    const std::string held = foundation::HeldPath(profile);
    ASSERT_NE(held.find('~'), std::string::npos) << held;
    support::MakeFolder(fixtures / "Lukasz");
    for (const char* folder : {"Temp", "Cache", "Recent"}) {
        support::MakeFolder(held + "\\" + folder);
        support::MakeFolder(fixtures / "Lukasz\\" + folder);
        Put(fixtures / "Lukasz\\" + folder, "other.txt");
    }
    Put(held + "\\Temp", "junk.txt");
    support::MakeWideNamedFile(held + "\\Temp", L"\x0141og.txt", "junk");
    Put(held + "\\Cache", "page.htm");
    Put(held + "\\Recent", "doc.lnk");
    cleanertest::CopyVesk(programFolder.Path());
    special.emplace(temp + "\\", recent, cache, cookies);
    std::vector<std::unique_ptr<support::ScopedRegistryValue>> values;
    const std::pair<const char*, const wchar_t*> shellFolders[] = {
        {"Cache", L"\\Cache"}, {"Recent", L"\\Recent"}, {"Cookies", L"\\\x0141ookies"}};
    for (const auto& [name, folder] : shellFolders) {
        values.push_back(std::make_unique<support::ScopedRegistryValue>(HKEY_CURRENT_USER, kShellFolders, name));
        ASSERT_TRUE(values.back()->SetWide(profile + folder));
    }
    for (const wchar_t* name : {L"TMP", L"TEMP"})
        SetEnvironmentVariableW(name, (profile + L"\\Temp\\").c_str());

    InitJunkTable();
    LoadTempPath();
    LoadShellFolders(VeskLibrary());
    EXPECT_EQ(TempFolderPath, held + "\\Temp\\");
    EXPECT_EQ(CacheFolderPath, held + "\\Cache");
    EXPECT_EQ(RecentFolderPath, held + "\\Recent");
    EXPECT_EQ(CookiesFolderPath, "");
    controls = std::make_unique<cleanertest::SearchControls>();
    controls->TickDrives("");
    ASSERT_TRUE(controls->search.Run());
    const std::string shortLog = foundation::HeldPath(profile + L"\\Temp\\\x0141og.txt");
    ASSERT_EQ(shortLog.rfind(held + "\\Temp\\", 0), 0u) << shortLog;
    EXPECT_EQ(controls->FoundPaths(),
              (Paths{held + "\\Temp\\junk.txt", shortLog, held + "\\Cache\\page.htm", held + "\\Recent\\doc.lnk"}));

    DeletionSummary summary = DeleteFoundFiles(controls->found, controls->lbltotalmemory, nullptr);
    EXPECT_EQ(summary.deleted, 4);
    EXPECT_EQ(GetFileAttributesW((profile + L"\\Temp\\\x0141og.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(cleanertest::FilesBelow(held), (std::set<std::string>{}));
    EXPECT_EQ(cleanertest::FilesBelow(fixtures / "Lukasz"),
              (std::set<std::string>{"Temp\\other.txt", "Cache\\other.txt", "Recent\\other.txt"}));
}

TEST_F(Search, ALinkToAFileIsListedButNeverDeleted)
{
    // Under Wine a link to a file reads as a plain file and deleting it
    // deletes its target. The targets lie outside every walked folder.
    support::MakeFolder(fixtures / "Outside");
    Put(fixtures / "Outside", "secret.txt", "secret");
    Put(fixtures / "Outside", "secret.tmp", "also secret");
    support::MakeFileLink(temp + "\\linked.txt", fixtures / "Outside\\secret.txt");
    support::MakeFileLink(d.Folder() + "\\linked.tmp", fixtures / "Outside\\secret.tmp");
    Put(temp, "plain.txt");
    Put(d.Root(), "plain.tmp");

    auto& c = Open();
    c.TickFolders({0});
    c.TickDrives("D");
    ASSERT_TRUE(c.search.Run());
    EXPECT_EQ(c.FoundPaths(),
              (Paths{temp + "\\linked.txt", temp + "\\plain.txt", "D:\\linked.tmp", "D:\\plain.tmp"}));
    DeletionSummary summary = DeleteFoundFiles(c.found, c.lbltotalmemory, nullptr);

    EXPECT_EQ(summary.deleted, 2);
    EXPECT_EQ(summary.skipped, 2);
    EXPECT_FALSE(support::Exists(temp + "\\plain.txt"));
    EXPECT_EQ(support::ReadFile(fixtures / "Outside\\secret.txt"), "secret");
    EXPECT_EQ(support::ReadFile(fixtures / "Outside\\secret.tmp"), "also secret");
    EXPECT_EQ(support::ReadFile(temp + "\\linked.txt"), "secret");
    EXPECT_EQ(support::ReadFile(d.Root() + "linked.tmp"), "also secret");
}

// Between the search and the deletion a folder below a walk's start is
// swapped for a link to an outside folder holding a file of the same name:
// the deletion leaves that file and counts its row as skipped. A start that
// is a link itself (under Wine the user's shell folders are) is no such
// folder: what was listed below it goes.
TEST_F(Search, AFolderSwappedForALinkAfterTheSearchIsNotFollowedByTheDeletion)
{
    Put(temp, "sub\\x.txt", "listed");
    Put(d.Root(), "sub\\x.tmp", "listed");
    support::MakeFolder(fixtures / "Outside");
    support::MakeFolder(fixtures / "Real cache");
    Put(fixtures / "Outside", "sub\\x.txt", "outside");
    Put(fixtures / "Outside", "sub\\x.tmp", "outside");
    Put(fixtures / "Real cache", "page.htm");
    ASSERT_TRUE(RemoveDirectoryA(cache.c_str()));
    support::MakeFolderLink(cache, fixtures / "Real cache");

    auto& c = Open();
    c.TickFolders({0, 2});
    c.TickDrives("D");
    ASSERT_TRUE(c.search.Run());
    ASSERT_EQ(c.FoundPaths(), (Paths{temp + "\\sub\\x.txt", cache + "\\page.htm", "D:\\sub\\x.tmp"}));
    support::SwapFolderForLink(temp + "\\sub", fixtures / "Outside\\sub");
    support::SwapFolderForLink(d.Root() + "sub", fixtures / "Outside\\sub");
    DeletionSummary summary = DeleteFoundFiles(c.found, c.lbltotalmemory, nullptr);

    EXPECT_EQ(summary.deleted, 1);
    EXPECT_EQ(summary.skipped, 2);
    EXPECT_FALSE(support::Exists(fixtures / "Real cache\\page.htm"));
    EXPECT_EQ(support::ReadFile(fixtures / "Outside\\sub\\x.txt"), "outside");
    EXPECT_EQ(support::ReadFile(fixtures / "Outside\\sub\\x.tmp"), "outside");
    EXPECT_EQ(support::ReadFile(temp + "\\sub (moved)\\x.txt"), "listed");
    EXPECT_EQ(support::ReadFile(d.Root() + "sub (moved)\\x.tmp"), "listed");
}

// Between the search and the deletion the temporary folder, where a walk
// started, is swapped for a link to an outside folder holding a file of the
// listed name. The deletion goes only where the start led as the search
// began: that file stays, its row is skipped and logged. The cache folder,
// a link already as the search began, is walked and cleaned.
TEST_F(Search, AStartSwappedForALinkAfterTheSearchLeadsTheDeletionNowhere)
{
    Put(temp, "x.txt", "listed");
    support::MakeFolder(fixtures / "Real cache");
    Put(fixtures / "Real cache", "page.htm");
    ASSERT_TRUE(RemoveDirectoryA(cache.c_str()));
    support::MakeFolderLink(cache, fixtures / "Real cache");
    support::MakeFolder(fixtures / "Outside");
    Put(fixtures / "Outside", "x.txt", "outside");

    auto& c = Open();
    c.TickFolders({0, 2});
    c.TickDrives("");
    ASSERT_TRUE(c.search.Run());
    ASSERT_EQ(c.FoundPaths(), (Paths{temp + "\\x.txt", cache + "\\page.htm"}));
    support::SwapFolderForLink(temp, fixtures / "Outside");
    DeletionSummary summary = DeleteFoundFiles(c.found, c.lbltotalmemory, nullptr);

    EXPECT_EQ(summary.deleted, 1);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_FALSE(support::Exists(fixtures / "Real cache\\page.htm"));
    EXPECT_EQ(support::ReadFile(fixtures / "Outside\\x.txt"), "outside");
    EXPECT_EQ(support::ReadFile(temp + " (moved)\\x.txt"), "listed");
    EXPECT_EQ(support::LoggedTexts(programFolder.Path()), std::vector<std::string>{"DeleteFoundFiles"});
}

TEST_F(Search, TheTemporaryFoldersDriveListsOnlyJunkNotInUseAndLeavesOutAFolderAlreadyWalked)
{
    Put(d.Root(), "free.tmp");
    Put(d.Root(), "held.tmp");
    HeldOpen held(d.Root() + "held.tmp", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    Put(d.Root(), "Temp Files\\t.tmp");
    Put(d.Root(), "Temp Files\\notes.txt");
    const std::string longTemp = "D:\\Temp Files\\";
    const std::string shortTemp = support::ShortPath(longTemp);
    ASSERT_NE(shortTemp.find('~'), std::string::npos) << shortTemp;
    struct Case {
        std::string temp;
        bool tempTicked;
        Paths found;
    } cases[] = {
        {longTemp, true, {"D:\\free.tmp", longTemp + "t.tmp", longTemp + "notes.txt"}},
        {longTemp, false, {"D:\\free.tmp", longTemp + "t.tmp"}},
        // Walked by its short names, the folder is still the one the
        // drive's walk meets by its long names.
        {shortTemp, true, {"D:\\free.tmp", shortTemp + "t.tmp", shortTemp + "notes.txt"}},
    };
    for (const auto& k : cases) {
        auto& c = Open(k.temp);
        ASSERT_EQ(TempFolderPath, k.temp);
        c.TickFolders(k.tempTicked ? std::set<int>{0} : std::set<int>{});
        c.TickDrives("D");
        ASSERT_TRUE(c.search.Run());
        EXPECT_EQ(c.FoundPaths(), k.found) << k.temp << k.tempTicked;
        EXPECT_EQ(RowsNaming(k.temp + "t.tmp"), 1) << k.temp << k.tempTicked;
    }
}

TEST_F(Search, StopEndsEachWalkAfterItsFirstEntryAndANewRunWaitsForTheStoppedOne)
{
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt"})
        Put(temp, name);
    Put(recent, "r.txt");
    Put(cache, "c.txt");
    Put(d.Root(), "first.tmp");
    auto& c = Open();
    c.TickDrives("D");
    // Entries 1 and 2 of the temporary folder are "." and "..".
    driver.AtYield(4, [&] { c.search.Stop(); });
    bool secondRun = true;
    driver.AtYield(5, [&] { secondRun = c.search.Run(); });
    ASSERT_TRUE(c.search.Run());

    EXPECT_FALSE(secondRun);
    Paths found = c.FoundPaths();
    // Two files of the temporary folder; the other folders' first entry is
    // "."; the drive's root has only its file.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(found.count("D:\\first.tmp"), 1u);
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const std::string& p) { return p.rfind(temp, 0) == 0; }),
              2);
    // After the stop: one entry for each of three special folders, the pump
    // once with the timer on, and the drive's one entry.
    EXPECT_EQ(driver.Yields(), 4 + 3 + 1 + 1);
    const std::string& total = c.lbltotalmemory.Caption();
    EXPECT_EQ(total.substr(total.rfind(" - ")), " - 3 File(s)");
    EXPECT_FALSE(SearchRunning);
}

TEST_F(Search, NothingTickedListsNothing)
{
    Put(temp, "a.txt");
    Put(d.Root(), "x.tmp");
    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("");
    ASSERT_TRUE(c.search.Run());
    EXPECT_EQ(c.found.Count(), 0);
    EXPECT_EQ(c.lbltotalmemory.Caption(), "Total wasted size: 0 Bytes  - 0 File(s)");
}

TEST_F(Search, DrivesThatCannotBeWalkedAreSkippedAndOnlyAnUnlistableRootSaysSo)
{
    support::ScopedDrive noDisc('E', support::DriveKind::EmptyCdRom);
    support::ScopedDrive cd('F', support::DriveKind::CdRom);
    support::ScopedDrive g('G');
    Put(d.Root(), "d.tmp");
    Put(cd.Root(), "cd.tmp");
    Put(g.Root(), "g.tmp");
    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("DEFG");
    // The CD-ROM drives' boxes shown, as they are when such a drive is one
    // of the first two.
    for (int k : {2, 3})
        c.Check3(k).SetVisible(true);
    // A root held open without sharing cannot be listed, though it is there.
    foundation::FileHandle root(CreateFileA("D:\\", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(root);

    ASSERT_TRUE(c.search.Run());

    EXPECT_EQ(c.FoundPaths(), (Paths{"F:\\cd.tmp", "G:\\g.tmp"}));
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "can't");
    EXPECT_EQ(driver.Boxes()[0].caption, "Vennacor Brindoll");
    EXPECT_EQ(driver.Boxes()[0].style, static_cast<UINT>(MB_OK));
}

TEST_F(Search, ADriveAddedSinceTheBoxesWereMadeIsPassedOver)
{
    Put(d.Root(), "d.tmp");
    std::optional<support::ScopedDrive> e('E');
    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("D");
    ASSERT_TRUE(c.Check3(2).Visible());
    // E: goes; F: takes the place of the box shown for E:, G: that of the
    // box made for Z:, which moves past the boxes.
    e.reset();
    support::ScopedDrive f('F');
    support::ScopedDrive g('G');
    Put(f.Root(), "f.tmp");
    Put(g.Root(), "g.tmp");
    c.Check3.ForEach([](int, ui::CheckBox& box) { box.SetValue(ui::CheckBox::kChecked); });
    c.Check3(0).SetValue(ui::CheckBox::kUnchecked);  // C:

    ASSERT_TRUE(c.search.Run());
    EXPECT_EQ(c.FoundPaths(), Paths{"D:\\d.tmp"});
    EXPECT_FALSE(c.lbltotalmemory.Caption().empty());
}

TEST_F(Search, WithoutVeskTheListIsStillEmptiedAndNamesAreTheirOwn)
{
    Put(temp, "t.txt");
    Put(recent, "r.txt");
    Put(d.Root(), "one.tmp");
    Put(d.Root(), "two.txt");
    auto& c = Open(std::nullopt, false);
    EXPECT_EQ(RecentFolderPath, "");
    c.TickDrives("D");
    c.found.Add({"previous.tmp", "C:\\", 1, "1 Bytes "});

    ASSERT_TRUE(c.search.Run());
    EXPECT_EQ(c.FoundPaths(), (Paths{temp + "\\t.txt", "D:\\one.tmp"}));
}

// The names of a folder in the order a listing gives them, "." and ".."
// left out.
std::vector<std::string> ListingOrder(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::string(entry.cFileName) != "." && std::string(entry.cFileName) != "..")
            names.push_back(entry.cFileName);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return names;
}

// A fault of the program itself (an exception that is no error of the
// system's or the program's) while a subfolder is walked is no failure to
// pass over: it ends the walk of the folder holding it, and the entries
// listed after that subfolder are not visited.
TEST_F(Search, AnInternalFaultEndsTheWalkOfItsFolder)
{
    support::MakeFolder(d.Root() + "Sub");
    Put(d.Root(), "a.tmp");
    std::vector<std::string> order;
    for (int n = 0;; ++n) {
        ASSERT_LT(n, 50);
        Put(d.Root(), "z" + std::to_string(n) + ".tmp");
        order = ListingOrder(d.Root());
        if (order.back() != "Sub")
            break;
    }
    Paths before;
    for (const std::string& name : order) {
        if (name == "Sub")
            break;
        before.insert(d.Root() + name);
    }
    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("D");
    bool faulted = false;
    for (int n = 1; n <= 100; ++n)
        driver.AtYield(n, [&] {
            driver.FireTimers();
            if (!faulted && c.lblsearching.Caption().rfind("D:\\Sub\\", 0) == 0) {
                faulted = true;
                throw std::length_error("a fault of the program");
            }
        });

    ASSERT_TRUE(c.search.Run());
    EXPECT_TRUE(faulted);
    EXPECT_EQ(c.FoundPaths(), before);
}

TEST_F(Search, AFileOfFiveGibibytes)
{
    {
        foundation::FileHandle big(CreateFileA((d.Root() + "big.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER size;
        size.QuadPart = 5368709120LL;
        ASSERT_TRUE(SetFilePointerEx(big.get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(big.get()));
    }
    auto& c = Open();
    c.TickFolders({});
    c.TickDrives("D");
    ASSERT_TRUE(c.search.Run());
    ASSERT_EQ(c.found.Count(), 1);
    EXPECT_EQ(c.found.At(0).sizeText, FormatFileSize(5368709120ull));
    EXPECT_EQ(c.search.TotalWastedKB(), 5242880LL * 10000);
    EXPECT_EQ(c.lbltotalmemory.Caption(), "Total wasted size: " + FormatFileSize(5368709120ull) + " - 1 File(s)");
}

}  // namespace
