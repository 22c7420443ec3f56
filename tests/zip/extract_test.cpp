// Where extraction may write: never over an existing file, never through a
// folder link, only the entries selected and accepted by the caller; the
// folders that are missing are made.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CraftedZip.h"
#include "support/Files.h"
#include "support/Links.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipReader.h"

using zip::EntryNameForPath;
using zip::ExtractOutcome;
using zip::ZipEntry;
using zip::ZipReader;

namespace {

// An archive of `files` (paths under the test's folder) holding the text
// "archived " and the file's name.
std::string ArchiveOf(const support::TempFolder& folder, const std::vector<std::string>& files)
{
    // Entries go in the order of `files`, which lets the tests match reports[i] to the i-th file.
    // Deflate keeps its default, so the data is stored as it is.
    std::vector<ziptest::CraftedEntry> entries;
    for (const std::string& file : files) {
        ziptest::CraftedEntry entry;
        entry.Name = EntryNameForPath(folder / file);
        entry.Data = "archived " + file;
        entries.push_back(entry);
    }
    std::string archive = folder / "archive.zip";
    support::WriteFile(archive, ziptest::Craft(entries).Bytes);
    return archive;
}

// Three of the four targets are taken, by an ordinary file, a hidden read-only file and a folder.
// The free one comes last, which shows that a refusal does not end the extraction.
TEST(ZipExtract, NeverOverwritesAFileOrFolderThatIsThere)
{
    support::TempFolder folder;
    std::string archive = ArchiveOf(folder, {"plain.lnk", "hidden.lnk", "folder.lnk", "new.lnk"});
    support::WriteFile(folder / "plain.lnk", "the user's own");
    support::WriteFile(folder / "hidden.lnk", "the user's own, hidden");
    SetFileAttributesA((folder / "hidden.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    // A folder bearing the entry's file name must count as something that exists, just as a file
    // does.
    support::MakeFolder(folder / "folder.lnk");

    ZipReader reader;
    reader.SetArchivePath(archive);
    reader.SetEntriesToExtract("*");
    auto reports = reader.Extract();

    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].Outcome, ExtractOutcome::AlreadyExists);
    EXPECT_EQ(reports[1].Outcome, ExtractOutcome::AlreadyExists);
    EXPECT_EQ(reports[2].Outcome, ExtractOutcome::AlreadyExists);
    EXPECT_EQ(reports[3].Outcome, ExtractOutcome::Extracted);
    EXPECT_EQ(support::ReadFile(folder / "plain.lnk"), "the user's own");
    EXPECT_EQ(support::ReadFile(folder / "hidden.lnk"), "the user's own, hidden");
    // Masked to the one bit that matters here, as a folder may carry other attributes as well.
    EXPECT_EQ(GetFileAttributesA((folder / "folder.lnk").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(support::ReadFile(folder / "new.lnk"), "archived new.lnk");
    // Windows does not delete a read-only file, so the attribute comes off before the test is done
    // with its folder.
    SetFileAttributesA((folder / "hidden.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An entry passes two gates, first the pattern and then the caller's filter. Failing either one
// gives the same outcome, NotSelected, and the entry still gets a report.
TEST(ZipExtract, PutsBackOnlyTheSelectedEntriesTheCallerAccepts)
{
    support::TempFolder folder;
    std::string archive = ArchiveOf(folder, {"a.lnk", "b.txt", "sub\\c.LNK", "sub\\d.lnk"});
    ZipReader reader;
    reader.SetArchivePath(archive);
    reader.SetEntriesToExtract("*.lnk");  // without regard to case
    std::vector<std::string> offered;
    // Records each entry it is asked about, then turns down one by its target path. The filter
    // sees the full Windows path, not the slash-separated entry name.
    reader.SetEntryFilter([&](const ZipEntry& entry, const std::string& target) {
        offered.push_back(entry.Name);
        return target != folder / "sub\\d.lnk";
    });
    int finished = 0;
    reader.Finished = [&] { ++finished; };
    auto reports = reader.Extract();

    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].Outcome, ExtractOutcome::Extracted);
    EXPECT_EQ(reports[1].Outcome, ExtractOutcome::NotSelected);
    EXPECT_EQ(reports[2].Outcome, ExtractOutcome::Extracted);
    EXPECT_EQ(reports[3].Outcome, ExtractOutcome::NotSelected);
    // b.txt is missing from the list because the pattern had already dropped it: the filter is
    // asked only about entries that match, in archive order. The entry it turned down is there,
    // since it was asked about.
    EXPECT_EQ(offered, (std::vector<std::string>{reports[0].EntryName, reports[2].EntryName, reports[3].EntryName}));
    EXPECT_TRUE(support::Exists(folder / "a.lnk"));
    EXPECT_FALSE(support::Exists(folder / "b.txt"));
    EXPECT_EQ(support::ReadFile(folder / "sub\\c.LNK"), "archived sub\\c.LNK");
    EXPECT_FALSE(support::Exists(folder / "sub\\d.lnk"));
    // Two files were put back but the callback ran once, so it marks the end of the whole
    // extraction and not of an entry.
    EXPECT_EQ(finished, 1);
}

// Each entry meets a different parent: a link to another folder, a plain file, and three levels of
// folders that do not exist yet.
TEST(ZipExtract, MakesMissingFoldersButNeverWritesThroughALinkOrAFile)
{
    support::TempFolder folder;
    support::TempFolder elsewhere;
    support::MakeFolder(folder / "in");
    support::MakeFolderLink(folder / "in\\linked", elsewhere.Path());
    support::WriteFile(folder / "in\\blocker", "a file where a folder would go");
    std::string archive =
        ArchiveOf(folder, {"in\\linked\\x.lnk", "in\\blocker\\x.lnk", "new\\deeper\\still\\x.lnk"});

    ZipReader reader;
    reader.SetArchivePath(archive);
    // No pattern is set here, and the entries are still all attempted.
    auto reports = reader.Extract();

    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].Outcome, ExtractOutcome::LinkOnPath) << reports[0].Detail;
    // A plain file in a folder's place is reported with the same outcome as a link, although no
    // link is involved.
    EXPECT_EQ(reports[1].Outcome, ExtractOutcome::LinkOnPath) << reports[1].Detail;
    EXPECT_EQ(reports[2].Outcome, ExtractOutcome::Extracted) << reports[2].Detail;
    // The outcome alone would not show that nothing was written through the link, so the link's
    // target is checked too.
    EXPECT_FALSE(support::Exists(elsewhere / "x.lnk"));
    EXPECT_EQ(support::ReadFile(folder / "in\\blocker"), "a file where a folder would go");
    EXPECT_EQ(support::ReadFile(folder / "new\\deeper\\still\\x.lnk"), "archived new\\deeper\\still\\x.lnk");
}

TEST(ZipExtract, AFolderSwappedOnceItsFileIsMadeLeadsNothingElsewhere)
{
    // The folder the entry goes to is swapped for a link to an outside
    // folder holding a file of the same name, right after the file is made.
    // Whether the entry reads whole or not, the outside file keeps its name,
    // data and attributes, and the entry is not reported put back.
    const std::string data = "the archived data, long enough to be worth writing";
    struct Case {
        const char* what;
        // Replaces the CRC in the headers while the data stays intact, so the second case fails
        // when the checksum is compared. With nullopt the right CRC is written.
        std::optional<std::uint32_t> crc;
        ExtractOutcome outcome;
    } cases[] = {
        {"a good entry", std::nullopt, ExtractOutcome::LinkOnPath},
        {"a damaged CRC", 1234u, ExtractOutcome::DataDamaged},
    };
    for (const Case& c : cases) {
        support::TempFolder folder;
        support::TempFolder outside;
        support::MakeFolder(folder / "in");
        support::WriteFile(outside / "x.lnk", "the outside file");
        // Read-only and hidden differ from the archive attribute the entry carries, so attributes
        // applied through the swapped path would show in the comparison below.
        ASSERT_TRUE(SetFileAttributesA((outside / "x.lnk").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
        const DWORD outsideAttributes = GetFileAttributesA((outside / "x.lnk").c_str());
        ziptest::CraftedEntry entry;
        entry.Name = EntryNameForPath(folder / "in\\x.lnk");
        entry.Data = data;
        entry.Crc = c.crc;
        entry.Attributes = FILE_ATTRIBUTE_ARCHIVE;
        std::string archive = folder / "archive.zip";
        support::WriteFile(archive, ziptest::Craft({entry}).Bytes);

        ZipReader reader;
        reader.SetArchivePath(archive);
        std::vector<std::string> made;
        // Runs inside Extract, once the output file has been made. From then on the same path text
        // leads through the link to the outside file, so work done by path would land there.
        reader.AfterFileMade = [&](const std::string& path) {
            made.push_back(path);
            support::SwapFolderForLink(folder / "in", outside.Path());
        };
        auto reports = reader.Extract();

        ASSERT_EQ(reports.size(), 1u) << c.what;
        // The damaged entry is reported for its data and not for the link, though the folder was
        // swapped in both cases.
        EXPECT_EQ(reports[0].Outcome, c.outcome) << c.what << ": " << reports[0].Detail;
        // Also proves that the hook ran, exactly once and for the expected path; without the swap
        // the checks after it would show nothing.
        EXPECT_EQ(made, std::vector<std::string>{folder / "in\\x.lnk"}) << c.what;
        EXPECT_EQ(support::ReadFile(outside / "x.lnk"), "the outside file") << c.what;
        EXPECT_EQ(GetFileAttributesA((outside / "x.lnk").c_str()), outsideAttributes) << c.what;
        // What was made for the entry holds none of its data, wherever it is.
        std::string moved = folder / "in (moved)\\x.lnk";
        // The file made before the swap is looked for under the folder's new name. It may be gone
        // or left empty, and either passes.
        EXPECT_TRUE(!support::Exists(moved) || support::ReadFile(moved).empty()) << c.what;
        SetFileAttributesA((outside / "x.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
        // The path is now a link, and RemoveDirectoryA takes away the link itself without touching
        // the folder it points to.
        RemoveDirectoryA((folder / "in").c_str());
    }
}

}  // namespace
