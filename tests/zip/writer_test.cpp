// The writer adds to its archive file by file and keeps it whole when a file
// cannot be archived; the verify step tells which files the archive holds
// exactly, so that only those are deleted.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CraftedZip.h"
#include "foundation/Error.h"
#include "support/Files.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

using zip::EntryNameForPath;
using zip::VerifyOutcome;
using zip::ZipReader;
using zip::ZipWriter;

namespace {

// Hands the error back as a value, so that a test can look at its number and its text; 0 means the
// call went through.
template <typename Call>
foundation::Error ErrorOf(Call&& call)
{
    try {
        call();
    } catch (const foundation::Error& error) {
        return error;
    }
    return foundation::Error(0, "");
}

// Names come in the order the reader lists them. An archive it refuses raises here and fails the
// test, so each use also shows that the archive can still be read.
std::vector<std::string> NamesIn(const std::string& archive)
{
    ZipReader reader;
    reader.SetArchivePath(archive);
    std::vector<std::string> names;
    for (const auto& entry : reader.ListEntries())
        names.push_back(entry.Name);
    return names;
}

// Three calls on one writer: the first succeeds, the second has two files it must leave out and
// one it must keep, and the third shows that the writer still works.
TEST(ZipWriter, LeavesOutAFileItCannotArchiveAndKeepsTheArchiveWhole)
{
    support::TempFolder folder;
    support::WriteFile(folder / "a.lnk", "first");
    support::WriteFile(folder / "c.lnk", "third");
    support::WriteFile(folder / "d.lnk", "fourth");
    std::string archive = folder / "backup.zip";
    ZipWriter writer;
    int finished = 0, files = 0;
    writer.Finished = [&] { ++finished; };
    writer.AfterEachFile = [&] { ++files; };
    writer.SetArchiveFileName(archive);
    writer.Prepare();
    EXPECT_FALSE(support::Exists(archive)) << "preparing makes no file";

    writer.AddFile(folder / "a.lnk");
    writer.Archive();
    writer.AddFile(folder / "gone.lnk");
    writer.AddFile(folder / "c.lnk");
    writer.AddFile(folder / "a.lnk");  // already in the archive
    // One error speaks for the whole call and names both failures. The good file queued between
    // them is archived all the same.
    foundation::Error error = ErrorOf([&] { writer.Archive(); });
    EXPECT_EQ(error.Number(), 75);
    EXPECT_NE(error.Description().find(folder / "gone.lnk"), std::string::npos) << error.Description();
    EXPECT_NE(error.Description().find("already in the archive"), std::string::npos) << error.Description();
    EXPECT_EQ(finished, 1) << "no finished event for a call that left a file out";
    writer.AddFile(folder / "d.lnk");
    // This call succeeds, so the files left out before are no longer in the queue; the missing one
    // would have raised the error again.
    writer.Archive();
    EXPECT_EQ(finished, 2);
    // One file in the first call, three in the second and one in the third.
    EXPECT_EQ(files, 5) << "one pump for each file, archived or left out";

    EXPECT_EQ(NamesIn(archive), (std::vector<std::string>{EntryNameForPath(folder / "a.lnk"),
                                                          EntryNameForPath(folder / "c.lnk"),
                                                          EntryNameForPath(folder / "d.lnk")}));
    // A relative path is turned down on being added, before any archiving.
    EXPECT_EQ(ErrorOf([&] { writer.AddFile("relative\\x.lnk"); }).Number(), 52);
    writer.AddFile(folder / "c.lnk");
    writer.Prepare();
    EXPECT_TRUE(writer.FilesToArchive().empty()) << "preparing forgets files not archived";
}

// The path holds a text file. Archive() must raise the number the reader gives for a malformed
// archive and leave the bytes as they were, not replace them with a new archive.
TEST(ZipWriter, DoesNotTouchAFileAtItsPathThatIsNoArchiveItReads)
{
    support::TempFolder folder;
    support::WriteFile(folder / "a.lnk", "first");
    const std::string notAnArchive = "the user's notes, not an archive";
    support::WriteFile(folder / "notes.zip", notAnArchive);
    ZipWriter writer;
    writer.SetArchiveFileName(folder / "notes.zip");
    writer.AddFile(folder / "a.lnk");
    EXPECT_EQ(ErrorOf([&] { writer.Archive(); }).Number(), 321);
    EXPECT_EQ(support::ReadFile(folder / "notes.zip"), notAnArchive);
}

// Each path meets a different fate between archiving and verifying, and the outcome has to tell
// them apart. A bad path gives a report and does not stop the others.
TEST(ZipVerify, OnlyAFileTheArchiveHoldsExactlyIsVerified)
{
    support::TempFolder folder;
    for (const char* name : {"same.lnk", "changed.lnk", "gone.lnk", "damaged.lnk"})
        support::WriteFile(folder / name, std::string("contents of ") + name);
    // This file exists on disk, so its outcome can come just from the missing entry.
    support::WriteFile(folder / "never archived.lnk", "x");
    std::string archive = folder / "backup.zip";
    ZipWriter writer;
    writer.SetArchiveFileName(archive);
    for (const char* name : {"same.lnk", "changed.lnk", "gone.lnk", "damaged.lnk"})
        writer.AddFile(folder / name);
    writer.Archive();

    // One letter changes case. The size gives nothing away, so the contents have to be compared.
    support::WriteFile(folder / "changed.lnk", "contents of chanGed.lnk");  // same size, other bytes
    DeleteFileA((folder / "gone.lnk").c_str());
    std::string bytes = support::ReadFile(archive);
    std::string stored = "contents of damaged.lnk";
    // The name damaged.lnk also stands in the archive's headers, but "contents of " before it
    // makes the search land on the data.
    std::size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos) << "a short text is stored as it is";
    // Turns the first letter from c (0x63) into C (0x43). Length and headers stay as they were, so
    // the archive as a whole is still accepted and the damage belongs to this entry.
    bytes[at] ^= 0x20;
    support::WriteFile(archive, bytes);

    ZipReader reader;
    reader.SetArchivePath(archive);
    int items = 0;
    reader.AfterEachItem = [&] { ++items; };
    auto reports = reader.VerifyFiles({folder / "same.lnk", folder / "changed.lnk", folder / "gone.lnk",
                                       folder / "damaged.lnk", folder / "never archived.lnk", "not\\a\\full\\path"});
    // In the order of the paths above. The last one is no full path, which counts as not in the
    // archive, whereas AddFile raises an error for such a path.
    const VerifyOutcome expected[] = {VerifyOutcome::Verified,     VerifyOutcome::Differs,
                                      VerifyOutcome::FileUnreadable, VerifyOutcome::EntryDamaged,
                                      VerifyOutcome::NotInArchive, VerifyOutcome::NotInArchive};
    ASSERT_EQ(reports.size(), std::size(expected));
    for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(reports[i].Outcome, expected[i]) << reports[i].Path << ": " << reports[i].Detail;
    // The event comes once for each of the six paths, whatever the outcome.
    EXPECT_EQ(items, 6);
}

}  // namespace
