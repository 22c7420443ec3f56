// The reader fed thousands of seeded mutations of valid archives: bits
// flipped, the file cut short or shifted, sizes, offsets and counts changed.
// Each must be refused (error 321) or read exactly as the original; never a
// crash, a hang, another error or data that differs. The seed is printed;
// ZIP_FUZZ_SEED=<seed> runs the same mutations again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CraftedZip.h"
#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "support/Files.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

using zip::ZipReader;
using ziptest::Get16;
using ziptest::Get32;

namespace {

// Applies to each of the two samples, so a run without failures makes 3000 mutations.
constexpr int kMutationsPerArchive = 1500;

// A position in the unmutated archive. It stays right only while the length of the bytes does not
// change.
struct Field {
    std::size_t at;
    int bytes;  // 2 or 4
};

// names[i] and data[i] belong to the same entry. The defaulted comparison takes in both vectors,
// so a missing, extra or reordered entry counts as a difference.
struct Contents {
    std::vector<std::string> names, data;
    bool operator==(const Contents&) const = default;
};

struct Sample {
    std::string bytes;
    Contents contents;
    std::vector<Field> fields;  // every size, offset and count of its records
};

// What the reader makes of the archive at `path`: its names and data, or
// nullopt when it refuses it. Anything else fails the test through `problem`.
std::optional<Contents> Read(const std::string& path, std::string& problem)
{
    // Has three results: contents with `problem` left empty, nullopt with `problem` empty for
    // error 321, and nullopt with `problem` filled for any other exception. What was read before a
    // throw is discarded, so an archive that fails at its second entry counts as refused.
    try {
        ZipReader reader;
        reader.SetArchivePath(path);
        Contents contents;
        for (const auto& entry : reader.ListEntries()) {
            std::string data;
            // The data may come in several pieces, so each is appended.
            reader.ReadEntry(entry, [&](const char* p, std::size_t n) { data.append(p, n); });
            contents.names.push_back(entry.Name);
            contents.data.push_back(data);
        }
        return contents;
    } catch (const foundation::Error& error) {
        if (error.Number() != 321)
            problem = "error " + std::to_string(error.Number()) + ": " + error.Description();
    } catch (const std::exception& error) {
        problem = std::string("exception: ") + error.what();
    }
    return std::nullopt;
}

// The fields of the archive's records, found by walking it as it is known
// to be laid out (no comment).
std::vector<Field> FieldsOf(const std::string& bytes)
{
    std::vector<Field> fields;
    // The end record takes 22 bytes when no comment follows it, so it starts that far from the
    // end.
    std::size_t end = bytes.size() - 22;
    for (std::size_t at : {8, 10, 20})
        fields.push_back({end + at, 2});
    for (std::size_t at : {12, 16})
        fields.push_back({end + at, 4});
    // The walk starts from the directory offset in the end record and follows each central
    // record's own offset to its local header.
    std::size_t record = Get32(bytes, end + 16);
    for (unsigned i = 0; i < Get16(bytes, end + 10); ++i) {
        for (std::size_t at : {8, 10, 28, 30, 32, 34})
            fields.push_back({record + at, 2});
        for (std::size_t at : {16, 20, 24, 42})
            fields.push_back({record + at, 4});
        std::size_t local = Get32(bytes, record + 42);
        for (std::size_t at : {6, 8, 26, 28})
            fields.push_back({local + at, 2});
        for (std::size_t at : {14, 18, 22})
            fields.push_back({local + at, 4});
        // A central record is 46 fixed bytes plus its name, extra field and comment: with a
        // 12-byte name, a 36-byte extra field and no comment, the next one starts 94 bytes on.
        record += 46 + Get16(bytes, record + 28) + Get16(bytes, record + 30) + Get16(bytes, record + 32);
    }
    return fields;
}

// Reads the unmutated archive first and keeps the result as the reference for its mutations. An
// archive that does not read would make each refusal meaningless, so it throws. It also leaves a
// file at `path`, which the test later opens as an existing one.
Sample MakeSample(const std::string& path, std::string bytes)
{
    support::WriteFile(path, bytes);
    std::string problem;
    auto contents = Read(path, problem);
    if (!contents)
        throw std::runtime_error("the sample archive does not read: " + problem);
    return Sample{bytes, *contents, FieldsOf(bytes)};
}

// Puts `bytes` in the file the reader reads, through a handle kept open: a
// file made anew each time would cost Wine far more than the reading.
void Overwrite(const foundation::FileHandle& file, const std::string& bytes)
{
    DWORD written = 0;
    // The previous write left the file pointer at its end, so it is moved back to the start.
    SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN);
    ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    // Cuts the file where the write stopped; otherwise a shorter mutation would keep the tail of a
    // longer one before it. The ASSERT macros return from the function, which is why it is void.
    ASSERT_TRUE(SetEndOfFile(file.get()));
}

// One seeded mutation of `bytes`; `what` says which, for the report.
std::string Mutate(const Sample& sample, std::mt19937_64& random, std::string& what)
{
    std::string bytes = sample.bytes;
    // Gives a number from 0 to n - 1, and 0 for n = 0, where the remainder would divide by zero.
    auto pick = [&](std::size_t n) { return n ? static_cast<std::size_t>(random() % n) : 0; };
    // Cases 2 and 3 share one body, so changed fields make up about a third of the mutations and
    // each other kind about a sixth.
    switch (random() % 6) {
    case 0: {
        int flips = 1 + static_cast<int>(pick(4));
        what = "flipped bits at";
        for (int i = 0; i < flips; ++i) {
            std::size_t at = pick(bytes.size());
            // Flips one bit of the byte. Two flips may hit the same bit and restore it, which does
            // no harm because an archive that reads as the original passes.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << pick(8)));
            what += " " + std::to_string(at);
        }
        break;
    }
    case 1:
        // The new length is below the old one, so at least one byte goes, and the file may end up
        // empty.
        bytes.resize(pick(bytes.size()));
        what = "cut to " + std::to_string(bytes.size()) + " bytes";
        break;
    case 2:
    case 3: {
        int changes = 1 + static_cast<int>(random() % 2);
        what = "fields set:";
        for (int i = 0; i < changes; ++i) {
            Field field = sample.fields[pick(sample.fields.size())];
            // Read from the mutated bytes, so a second change to the same field starts from the
            // first one's value.
            std::uint32_t old = field.bytes == 2 ? Get16(bytes, field.at) : Get32(bytes, field.at);
            std::uint32_t all = field.bytes == 2 ? 0xffff : 0xffffffff;
            // Values at the edges of what a field may hold or point to, with the archive's length
            // and the start of its end record among them. An old value of 0 gives 0xffffffff for
            // old - 1, which the mask below cuts to 0xffff in a 2-byte field.
            const std::uint32_t values[] = {0, 1, all, old + 1, old - 1, old * 2, static_cast<std::uint32_t>(bytes.size()),
                                            static_cast<std::uint32_t>(bytes.size() - 22),
                                            static_cast<std::uint32_t>(random())};
            std::uint32_t value = values[pick(std::size(values))] & all;
            if (field.bytes == 2)
                ziptest::Put16(bytes, field.at, static_cast<std::uint16_t>(value));
            else
                ziptest::Put32(bytes, field.at, value);
            what += " " + std::to_string(field.at) + "=" + std::to_string(value);
        }
        break;
    }
    case 4: {
        std::size_t at = pick(bytes.size());
        std::size_t n = 1 + pick(8);
        // Stops at the end of the archive: starting at the last byte changes just that one,
        // whatever n is.
        for (std::size_t i = at; i < at + n && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(random());
        what = "bytes overwritten at " + std::to_string(at);
        break;
    }
    default: {
        std::size_t at = pick(bytes.size());
        std::size_t n = 1 + pick(16);
        if (random() % 2) {
            // Inserts n copies of a single random byte. Records behind that point move while the
            // offsets that name them stay as they were.
            bytes.insert(at, n, static_cast<char>(random()));
            what = std::to_string(n) + " bytes inserted at " + std::to_string(at);
        } else {
            // erase stops at the end of the string, so n may exceed what is left.
            bytes.erase(at, n);
            what = std::to_string(n) + " bytes removed at " + std::to_string(at);
        }
    }
    }
    return bytes;
}

TEST(ZipReaderFuzz, EveryMutationIsRefusedOrReadExactly)
{
    std::uint64_t seed = 20261217;
    // A value that does not start with a number is read as seed 0.
    if (const char* given = std::getenv("ZIP_FUZZ_SEED"))
        seed = std::strtoull(given, nullptr, 10);
    std::cout << "zip fuzz: seed " << seed << " (ZIP_FUZZ_SEED=" << seed << " replays it)" << std::endl;

    support::TempFolder folder;
    // Has a fixed seed of its own, so the file contents do not change with the fuzz seed.
    std::mt19937 filler(1);
    std::string text;
    for (int line = 0; text.size() < 3000; ++line)
        text += "line " + std::to_string(line) + " of a text file\r\n";
    std::string noise;
    for (int i = 0; i < 300; ++i)
        noise += static_cast<char>(filler());
    // Three kinds of content for the writer: repetitive text that compresses well, random bytes
    // that hardly do, and a file of no bytes.
    support::WriteFile(folder / "text.txt", text);
    support::WriteFile(folder / "noise.bin", noise);
    support::WriteFile(folder / "empty.txt", "");
    zip::ZipWriter writer;
    writer.SetArchiveFileName(folder / "written.zip");
    for (const char* name : {"text.txt", "noise.bin", "empty.txt"})
        writer.AddFile(folder / name);
    writer.Archive();

    // A streamed archive as other tools write it: CRC and sizes after the data.
    ziptest::CraftedEntry streamed;
    streamed.Name = zip::EntryNameForPath(folder / "streamed.txt");
    streamed.Data = text.substr(0, 700);
    streamed.Deflate = true;
    streamed.Flags = 8;
    // Copied after Data and Flags are set, so this entry too has its CRC and sizes behind the
    // data, but with the data stored and not deflated.
    ziptest::CraftedEntry stored = streamed;
    stored.Name = zip::EntryNameForPath(folder / "stored.txt");
    stored.Deflate = false;

    std::string path = folder / "mutated.zip";
    // Both samples pass through the same file, one after the other. This has to be finished before
    // the handle below is opened, because that handle shares the file for reading and not for
    // writing.
    const Sample samples[] = {
        MakeSample(path, support::ReadFile(folder / "written.zip")),
        MakeSample(path, ziptest::Craft({streamed, stored}).Bytes),
    };
    foundation::FileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    int refused = 0, read = 0, failures = 0;
    for (std::size_t s = 0; s < std::size(samples); ++s) {
        // Ten failures stop the work on both archives, since the count is shared between them.
        for (int i = 0; i < kMutationsPerArchive && failures < 10; ++i) {
            // A new generator for each mutation makes it depend on the seed, archive and index
            // alone, not on the ones before. With seed 1, archive 1 and mutation 5 it starts from
            // 1000003 + 1500 + 5 = 1001508; archive 0 uses the 1500 values below archive 1's.
            std::mt19937_64 random(seed * 1000003 + s * kMutationsPerArchive + i);
            std::string what;
            Overwrite(file, Mutate(samples[s], random, what));
            std::string problem;
            auto contents = Read(path, problem);
            // A mutation may miss everything the reader looks at, so reading successfully is
            // allowed as long as names and data are the same.
            if (contents && !(*contents == samples[s].contents))
                problem = "read, but not as the original";
            if (!problem.empty()) {
                ++failures;
                ADD_FAILURE() << "seed " << seed << ", archive " << s << ", mutation " << i << " (" << what
                              << "): " << problem;
            }
            (contents ? read : refused)++;
        }
    }
    std::cout << "zip fuzz: " << refused << " refused, " << read << " read exactly" << std::endl;
}

}  // namespace
