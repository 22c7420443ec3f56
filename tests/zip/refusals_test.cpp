// What the reader refuses: a malformed archive whole, before anything is
// written; an entry it cannot or must not put back, one by one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CraftedZip.h"
#include "foundation/Error.h"
#include "support/Files.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipReader.h"

using zip::EntryNameForPath;
using zip::ExtractOutcome;
using zip::ZipReader;
using ziptest::Craft;
using ziptest::CraftedEntry;
using ziptest::CraftedZip;

namespace {

// The error a call raises; number 0 when it raises none.
template <typename Call>
foundation::Error ErrorOf(Call&& call)
{
    // Number 0 stands for a call that raised nothing, so a test can compare the number straight
    // away and a silent success shows up as 0 against 321. An exception of another type is not
    // caught here and fails the test by itself.
    try {
        call();
    } catch (const foundation::Error& error) {
        return error;
    }
    return foundation::Error(0, "");
}

// Each case starts from the same good archive of two entries, damages it in one respect and then
// tries listing, extraction and verification on it. The three calls must raise the error, and
// neither entry may reach the disk.
TEST(ZipReaderRefuses, AMalformedArchiveWholeAndWritesNothing)
{
    support::TempFolder folder;
    std::vector<CraftedEntry> base(2);
    // The names lead back into the temporary folder, so an extraction that wrongly went ahead
    // would put its files exactly where the end of the loop looks for them.
    base[0].Name = EntryNameForPath(folder / "a.txt");
    base[0].Data = "hello hello hello hello hello";
    // The first entry is deflated and the second stored. The case of the differing local method
    // depends on this: it writes 0 (stored) into the first local header, which would change
    // nothing if that entry were stored already.
    base[0].Deflate = true;
    base[1].Name = EntryNameForPath(folder / "b.txt");
    base[1].Data = "second file";
    // The case of the extra field past its block needs this field. It writes 0x100 at two bytes
    // past the name, which is the size of the first block, after its two-byte id.
    base[1].LastWrite = FILETIME{0x12345678, 0x01d76000};  // an NTFS time field
    const std::string nameA = base[0].Name;
    using ziptest::Put16;
    using ziptest::Put32;
    // The mutation edits the bytes at offsets that the crafted archive carries with it, or
    // replaces the archive altogether. The reason is a part of the expected description, so a case
    // cannot pass because some other check happened to refuse it.
    struct Case {
        const char* what;
        std::function<void(CraftedZip&)> mutate;
        const char* reason;
    } cases[] = {
        {"a text file", [](CraftedZip& z) { z.Bytes = "just some text, and no archive in it"; }, "no end record"},
        {"an empty file", [](CraftedZip& z) { z.Bytes.clear(); }, "too short"},
        {"cut short by one byte", [](CraftedZip& z) { z.Bytes.pop_back(); }, "no end record"},
        {"cut in the directory", [](CraftedZip& z) { z.Bytes.resize(z.DirectoryAt + 10); }, "no end record"},
        {"a comment size past the end", [](CraftedZip& z) { Put16(z.Bytes, z.EndAt + ziptest::kEndCommentSize, 5); },
         "no end record"},
        {"a count above its records",
         [](CraftedZip& z) {
             // Both counts are raised together. If just one were, the reader would report counts
             // that differ, as a later case expects, and not a third record missing after the two
             // that exist.
             Put16(z.Bytes, z.EndAt + ziptest::kEndCount, 3);
             Put16(z.Bytes, z.EndAt + ziptest::kEndCountHere, 3);
         },
         "central directory runs past its end"},
        {"a count below its records",
         [](CraftedZip& z) {
             // With a count of 1 the directory still holds a second record after the first, and
             // those leftover bytes are what has to be noticed.
             Put16(z.Bytes, z.EndAt + ziptest::kEndCount, 1);
             Put16(z.Bytes, z.EndAt + ziptest::kEndCountHere, 1);
         },
         "more than its count"},
        {"counts that differ", [](CraftedZip& z) { Put16(z.Bytes, z.EndAt + ziptest::kEndCountHere, 1); },
         "split over disks"},
        {"a second disk", [](CraftedZip& z) { Put16(z.Bytes, z.EndAt + ziptest::kEndDisk, 1); }, "split over disks"},
        {"a directory offset past the file",
         [](CraftedZip& z) { Put32(z.Bytes, z.EndAt + ziptest::kEndDirectoryOffset, 0x7fffffff); },
         "not where the end record says"},
        {"a directory size past the file",
         [](CraftedZip& z) { Put32(z.Bytes, z.EndAt + ziptest::kEndDirectorySize, 0x7fffff00); },
         "not where the end record says"},
        {"ZIP64 counts",
         [](CraftedZip& z) {
             // 0xffff in a 16-bit count is the format's mark that the real value is in a ZIP64
             // record. It must be reported as such and not taken as 65535 entries.
             Put16(z.Bytes, z.EndAt + ziptest::kEndCount, 0xffff);
             Put16(z.Bytes, z.EndAt + ziptest::kEndCountHere, 0xffff);
         },
         "ZIP64"},
        {"a ZIP64 locator",
         [](CraftedZip& z) {
             std::string locator(20, '\0');
             // The signature of a ZIP64 end of central directory locator, a record of 20 bytes
             // that sits right before the end record. Inserting it also leaves a gap of 20 bytes
             // after the directory, yet the expected reason is ZIP64, not a misplaced directory.
             Put32(locator, 0, 0x07064b50);
             z.Bytes.insert(z.EndAt, locator);
         },
         "ZIP64"},
        {"a central record without its signature",
         [](CraftedZip& z) { Put32(z.Bytes, z.CentralAt[0], 0x12345678); }, "without its signature"},
        {"a name past the directory",
         [](CraftedZip& z) { Put16(z.Bytes, z.CentralAt[1] + ziptest::kCentralNameSize, 0x4000); },
         "central directory runs past its end"},
        {"an extra field past its block",
         [&](CraftedZip& z) { Put16(z.Bytes, z.CentralAt[1] + ziptest::kCentralName + base[1].Name.size() + 2, 0x100); },
         "extra field runs past its end"},
        {"a NUL in a name",
         [](CraftedZip& z) {
             // The NUL goes to the same place in the central and the local name. The two still
             // agree, so the name itself has to be found improper.
             z.Bytes[z.CentralAt[0] + ziptest::kCentralName + 3] = '\0';
             z.Bytes[z.LocalAt[0] + ziptest::kLocalName + 3] = '\0';
         },
         "without a proper name"},
        {"a local header without its signature", [](CraftedZip& z) { Put32(z.Bytes, z.LocalAt[1], 0); },
         "local header without its signature"},
        {"a local name that differs", [&](CraftedZip& z) { z.Bytes[z.LocalAt[0] + ziptest::kLocalName + nameA.size() - 1] ^= 1; },
         "disagrees"},
        {"a local method that differs", [](CraftedZip& z) { Put16(z.Bytes, z.LocalAt[0] + ziptest::kLocalMethod, 0); },
         "disagrees"},
        {"a local CRC that differs", [](CraftedZip& z) { Put32(z.Bytes, z.LocalAt[1] + ziptest::kLocalCrc, 1); },
         "disagrees"},
        {"a local size that differs", [](CraftedZip& z) { Put32(z.Bytes, z.LocalAt[1] + ziptest::kLocalSize, 12); },
         "disagrees"},
        {"a local encryption flag", [](CraftedZip& z) { Put16(z.Bytes, z.LocalAt[1] + ziptest::kLocalFlags, 1); },
         "disagrees"},
        {"a local header offset in the directory",
         [](CraftedZip& z) {
             // A local header has a fixed part of 30 bytes. Starting 10 bytes before the
             // directory, it would reach 20 bytes into it.
             Put32(z.Bytes, z.CentralAt[1] + ziptest::kCentralOffset, static_cast<std::uint32_t>(z.DirectoryAt - 10));
         },
         "local header past the entries"},
        {"data past the entries",
         [](CraftedZip& z) {
             // The four sizes change together, so the local header still agrees with the central
             // record and the stored entry's two sizes still match. What remains wrong is that
             // 65536 bytes do not fit before the directory.
             for (std::size_t at : {z.LocalAt[1] + ziptest::kLocalCompressed, z.LocalAt[1] + ziptest::kLocalSize,
                                    z.CentralAt[1] + ziptest::kCentralCompressed, z.CentralAt[1] + ziptest::kCentralSize})
                 Put32(z.Bytes, at, 0x10000);
         },
         "entry data past the entries"},
        {"two records of one local header",
         [&](CraftedZip& z) {
             // Two copies of one entry make the second central record match the first local header
             // in each field. Pointing it there then leaves nothing to object to but the shared
             // bytes.
             z = Craft({base[0], base[0]});
             Put32(z.Bytes, z.CentralAt[1] + ziptest::kCentralOffset, static_cast<std::uint32_t>(z.LocalAt[0]));
         },
         "overlap"},
        {"a data descriptor that disagrees",
         [&](CraftedZip& z) {
             CraftedEntry streamed = base[0];
             // Flag bit 3 says that the CRC and the sizes follow the data in a descriptor.
             streamed.Flags = 8;
             z = Craft({streamed});
             // The descriptor is the last thing before the directory and ends in three 32-bit
             // values: CRC, compressed size and size. The CRC therefore starts 12 bytes back.
             Put32(z.Bytes, z.DirectoryAt - 12, 0xbad);  // the descriptor's CRC
         },
         "data descriptor that disagrees"},
    };
    std::string archive = folder / "crafted.zip";
    for (const auto& c : cases) {
        // A fresh archive for each case keeps the damage of one from carrying over to the next.
        CraftedZip zip = Craft(base);
        c.mutate(zip);
        support::WriteFile(archive, zip.Bytes);
        ZipReader reader;
        reader.SetArchivePath(archive);
        bool finished = false;
        // The finished event must stay silent through the three calls below, since none of them
        // completes.
        reader.Finished = [&] { finished = true; };

        foundation::Error listed = ErrorOf([&] { reader.ListEntries(); });
        EXPECT_EQ(listed.Number(), 321) << c.what;
        // The reason is checked on the listing alone; for the two calls after it the error number
        // is enough.
        EXPECT_NE(listed.Description().find(c.reason), std::string::npos) << c.what << ": " << listed.Description();
        EXPECT_EQ(ErrorOf([&] { reader.Extract(); }).Number(), 321) << c.what;
        EXPECT_EQ(ErrorOf([&] { reader.VerifyFiles({folder / "a.txt"}); }).Number(), 321) << c.what;
        EXPECT_FALSE(finished) << c.what;
        // In many cases the first entry is intact. It must not be written either, so the whole
        // archive has to be checked before the first file is made.
        EXPECT_FALSE(support::Exists(folder / "a.txt")) << c.what;
        EXPECT_FALSE(support::Exists(folder / "b.txt")) << c.what;
    }
}

// One archive holds the cases together, and a single extraction must report on each of them.
// Unlike a malformed archive, a bad entry gives a report and no exception, and the entries after
// it still get their turn.
TEST(ZipReaderRefuses, AnEntryItCannotOrMustNotPutBackAndGoesOn)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "inner");
    auto name = [&](const std::string& relative) { return EntryNameForPath(folder / relative); };
    const std::string data = "the data of an entry, long enough to deflate: data data data data data";
    std::string deflated = ziptest::RawDeflate(data);
    // A ZIP64 extra block: id 1, then a size of 16, then 16 bytes for two 64-bit values, 20 bytes
    // in total.
    std::string zip64(20, '\0');
    ziptest::Put16(zip64, 0, 1);
    ziptest::Put16(zip64, 2, 16);

    // The detail is searched for inside the report's own text. An empty one is found in any text,
    // which suits the entries that succeed.
    struct Case {
        CraftedEntry entry;
        ExtractOutcome outcome;
        const char* detail;
    };
    // Gives a sound stored entry of 70 bytes; the blocks below then change just what their case is
    // about.
    auto entry = [&](const std::string& entryName) {
        CraftedEntry e;
        e.Name = entryName;
        e.Data = data;
        return e;
    };
    std::vector<Case> cases;
    cases.push_back({entry(name("ok.txt")), ExtractOutcome::Extracted, ""});
    {
        // The good counterpart of the damaged descriptor in the test above: sizes that follow the
        // data are no ground for refusal.
        CraftedEntry e = entry(name("streamed.txt"));
        e.Deflate = true;
        e.Flags = 8;
        cases.push_back({e, ExtractOutcome::Extracted, ""});
    }
    {
        CraftedEntry e = entry(name("encrypted.txt"));
        // Flag bit 0 marks an encrypted entry.
        e.Flags = 1;
        cases.push_back({e, ExtractOutcome::RefusedEntry, "encrypted"});
    }
    {
        CraftedEntry e = entry(name("bzip2.txt"));
        e.Method = 12;
        cases.push_back({e, ExtractOutcome::RefusedEntry, "method 12"});
    }
    {
        CraftedEntry e = entry(name("zip64.txt"));
        e.Extra = zip64;
        cases.push_back({e, ExtractOutcome::RefusedEntry, "ZIP64"});
    }
    {
        CraftedEntry e = entry(name("folder.txt"));
        // The name has no slash at its end, so the attribute is the one sign that this entry is a
        // folder.
        e.Attributes = FILE_ATTRIBUTE_DIRECTORY;
        cases.push_back({e, ExtractOutcome::RefusedEntry, "folder"});
    }
    {
        CraftedEntry e = entry(name("bad crc.txt"));
        // The data can be read without trouble, and the mismatch shows once its CRC has been
        // computed. No target file may remain even then.
        e.Crc = 1234;
        cases.push_back({e, ExtractOutcome::DataDamaged, "CRC"});
    }
    {
        CraftedEntry e = entry(name("stored sizes.txt"));
        // Stored data takes as many bytes in the archive as outside it, so 75 claimed for 70
        // stored is a contradiction visible in the sizes alone.
        e.Size = static_cast<std::uint32_t>(data.size() + 5);
        cases.push_back({e, ExtractOutcome::DataDamaged, "two sizes differ"});
    }
    {
        CraftedEntry e = entry(name("too short.txt"));
        e.Deflate = true;
        // The stream is sound and gives 70 bytes where the entry promises 71; the next case
        // promises 69.
        e.Size = static_cast<std::uint32_t>(data.size() + 1);
        cases.push_back({e, ExtractOutcome::DataDamaged, "shorter than its size"});
    }
    {
        CraftedEntry e = entry(name("too long.txt"));
        e.Deflate = true;
        e.Size = static_cast<std::uint32_t>(data.size() - 1);
        cases.push_back({e, ExtractOutcome::DataDamaged, "longer than its size"});
    }
    {
        CraftedEntry e = entry(name("garbage.txt"));
        e.Method = 8;
        // The first byte, 0xff, already rules out a deflate stream: its lowest bit marks a final
        // block and the next two bits, both set, name the reserved block type.
        e.RawData = std::string("\xff\xfe\xfd garbage that is no deflate stream", 36);
        cases.push_back({e, ExtractOutcome::DataDamaged, "does not inflate"});
    }
    {
        CraftedEntry e = entry(name("cut.txt"));
        e.Method = 8;
        e.RawData = deflated.substr(0, deflated.size() - 3);
        cases.push_back({e, ExtractOutcome::DataDamaged, "ends before its deflate stream"});
    }
    {
        CraftedEntry e = entry(name("trailing.txt"));
        e.Method = 8;
        // The stream inflates completely and two bytes of input are left over, so checking the
        // output alone would not reveal them.
        e.RawData = deflated + "xx";
        cases.push_back({e, ExtractOutcome::DataDamaged, "goes on past its deflate stream"});
    }
    const std::string folderName = name("inner");
    // In order: a climb out of the folder, a path with no drive letter, a network share, an
    // alternate data stream, a climb with backslashes, a folder, and a drive with its colon. Entry
    // names write C:\x as C/x, so substr(1) drops the letter and "C:" puts back the form that is
    // refused.
    for (const std::string& refused : {folderName + "/../escaped.txt", std::string("/escaped.txt"),
                                       std::string("//server/share/escaped.txt"), folderName + "/a.txt:stream",
                                       folderName + "\\..\\escaped.txt", folderName + "/sub/",
                                       "C:" + folderName.substr(1) + "/escaped.txt"})
        cases.push_back({entry(refused), ExtractOutcome::RefusedName, "refused name"});

    std::vector<CraftedEntry> entries;
    // The entries keep the order of the cases, which lets report i be compared with case i below.
    for (const Case& c : cases)
        entries.push_back(c.entry);
    support::WriteFile(folder / "crafted.zip", Craft(entries).Bytes);
    ZipReader reader;
    reader.SetArchivePath(folder / "crafted.zip");
    auto reports = reader.Extract();

    ASSERT_EQ(reports.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(reports[i].EntryName, c.entry.Name);
        EXPECT_EQ(reports[i].Outcome, c.outcome) << c.entry.Name << ": " << reports[i].Detail;
        EXPECT_NE(reports[i].Detail.find(c.detail), std::string::npos) << c.entry.Name << ": " << reports[i].Detail;
        if (c.outcome == ExtractOutcome::Extracted) {
            EXPECT_EQ(support::ReadFile(reports[i].TargetPath), data) << c.entry.Name;
        } else if (!reports[i].TargetPath.empty()) {
            // A report may come without a target path. Where there is one, a failed entry must not
            // leave a partial file behind.
            EXPECT_FALSE(support::Exists(reports[i].TargetPath)) << c.entry.Name;
        }
    }
    // The names that climb out of inner would land here. Their reports may name no target, so the
    // place is looked at directly, as is the folder that "inner/sub/" would make.
    EXPECT_FALSE(support::Exists(folder / "escaped.txt"));
    EXPECT_FALSE(support::Exists(folder / "inner\\sub"));
}

}  // namespace
