// Files archived by the writer come back through the reader exactly: bytes,
// attributes and last-write time, at the paths their entries name. The
// archives are left, with a manifest, for python's zipfile
// (open_with_python.py, which CTest runs after this test).
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CraftedZip.h"
#include "foundation/Handles.h"
#include "support/Files.h"
#include "support/Links.h"
#include "support/Processes.h"
#include "support/Shortcuts.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

using zip::ExtractOutcome;
using zip::VerifyOutcome;
using zip::ZipReader;
using zip::ZipWriter;

namespace {

// The attributes that have to survive the trip. Comparisons are masked with this, so that bits
// such as FILE_ATTRIBUTE_NORMAL, which the system sets on its own terms, do not count as
// differences.
constexpr DWORD kKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Decides how a file is made and which compression method is expected of it later: noise must be
// stored and longer text deflated, while a shortcut may be either.
enum class Kind { Text, Noise, Shortcut };

struct FileSpec {
    std::string relative;
    Kind kind;
    std::size_t size;  // Text and Noise
    DWORD attributes;  // set after the file is written; 0: as made
};

// The name serves as the source folder, the archive's file name and the trace shown with a
// failure, so it must be unique among the trips.
struct RoundTrip {
    std::string name;
    std::vector<FileSpec> files;
    bool oneByOne;  // one Archive() per file, as the repair drives the writer
};

// The state of a file on disk just before it is archived. The file itself is deleted halfway
// through the test, so the later comparisons rest on this copy.
struct Original {
    std::string path;
    std::string contents;
    DWORD attributes;
    FILETIME lastWrite;
    Kind kind;
};

// Returns exactly the size asked for, and an empty string for 0. The generator is taken by
// reference and moves on, so two files of one run do not get the same random values.
std::string Contents(Kind kind, std::size_t size, std::mt19937& random)
{
    std::string text;
    text.reserve(size);
    if (kind == Kind::Noise) {
        while (text.size() < size)
            text += static_cast<char>(random() & 0xff);
        return text;
    }
    for (unsigned line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line) + " of a text that deflates well, " + std::to_string(random() % 97) +
                "\r\n";
    // The loop adds whole lines and so may overshoot; the last line is cut to fit.
    text.resize(size);
    return text;
}

// 15 June 2021 10:20:31.1234567 UTC: odd seconds and a fraction, which a DOS
// time cannot hold.
FILETIME TestTime(int fileIndex)
{
    ULARGE_INTEGER time;
    // FILETIME counts steps of 100 ns, so 36000000000 of them are one hour. File 2 gets
    // 12:20:31.1234567, and a time given to the wrong file is noticed.
    time.QuadPart = 132682260311234567ull + static_cast<unsigned long long>(fileIndex) * 36000000000ull;
    return FILETIME{time.LowPart, time.HighPart};
}

FILETIME LastWriteOf(const std::string& path)
{
    // Zeroed first, so a path that cannot be read gives a time of 0, which equals none of the test
    // times.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// The null arguments leave the creation and access times alone. A failed ASSERT_TRUE ends this
// function and not the test that called it.
void SetLastWrite(const std::string& path, const FILETIME& time)
{
    foundation::FileHandle file(
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file) << path;
    EXPECT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time));
}

// The Windows type has no comparison of its own. The tests write EXPECT_TRUE(a == b), because the
// templates behind EXPECT_EQ would not find an operator in this unnamed namespace.
bool operator==(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// ZIP's DOS fields hold local time in steps of two seconds, so the time is converted and an odd
// second rounded down: 31 / 2 * 2 gives 30. The numbers are not padded, as in 2021-6-15-10-20-30
// for file 0 where local time is UTC.
std::string DosDateTimeText(const FILETIME& utc)
{
    FILETIME local;
    SYSTEMTIME t;
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToSystemTime(&local, &t);
    return std::to_string(t.wYear) + "-" + std::to_string(t.wMonth) + "-" + std::to_string(t.wDay) + "-" +
           std::to_string(t.wHour) + "-" + std::to_string(t.wMinute) + "-" + std::to_string(t.wSecond / 2 * 2);
}

std::string Hex(unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, "%lx", value);
    return text;
}

// Where the archives and the manifest go (the build tree, seen from Wine).
std::string LeftForPython()
{
    return support::BuiltProgram(ZIP_LEFT_FOR_PYTHON);
}

// The files live on C:, in a folder of the prefix that stays until python
// has read them.
std::string SourceRoot()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    return std::string(temp) + "brtest_zip_round_trips";
}

// Each trip makes its files, archives them, verifies and lists the archive against them, deletes
// them and extracts them again. Verification has to come before the deletion, because it compares
// the archive with the files on disk.
TEST(ZipRoundTrip, EachArchiveComesBackWhole)
{
    const RoundTrip trips[] = {
        {"empty_archive", {}, false},
        {"zero_bytes", {{"empty.txt", Kind::Text, 0, 0}}, false},
        {"hidden_read_only_shortcut",
         {{"Desktop\\Old Program.lnk", Kind::Shortcut, 0, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY}},
         false},
        {"twenty_megabytes", {{"big.txt", Kind::Text, 20u << 20, 0}}, false},
        {"one_by_one",
         {{"a.txt", Kind::Text, 10000, 0},
          {"sub\\noise.bin", Kind::Noise, 70000, FILE_ATTRIBUTE_SYSTEM},
          {"sub\\deeper\\Start Menu Entry.lnk", Kind::Shortcut, 0, FILE_ATTRIBUTE_HIDDEN}},
         true},
    };
    // The folder has a fixed name and is not removed at the end, so what an earlier run left is
    // cleared here.
    support::RemoveTree(SourceRoot());
    support::MakeFolder(LeftForPython());
    // Binary mode keeps "\n" from being written as "\r\n".
    std::ofstream manifest(LeftForPython() + "\\manifest.tsv", std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(manifest) << LeftForPython();
    // A fixed seed gives the same file contents in each run.
    std::mt19937 random(7);

    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.name);
        std::string folder = SourceRoot() + "\\" + trip.name;
        std::string archivePath = LeftForPython() + "\\" + trip.name + ".zip";
        support::MakeFolder(folder);
        // The writer adds to an archive that already exists, so one left by an earlier run has to
        // go. A read-only file cannot be deleted, hence the reset. Both calls may fail when there
        // is no such file, and that is fine.
        SetFileAttributesA(archivePath.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(archivePath.c_str());

        std::vector<Original> originals;
        for (const FileSpec& spec : trip.files) {
            Original file{folder + "\\" + spec.relative, {}, 0, TestTime(static_cast<int>(originals.size())),
                          spec.kind};
            support::MakeFolder(file.path.substr(0, file.path.rfind('\\')));
            if (spec.kind == Kind::Shortcut)
                support::SaveShortcut(file.path, folder + "\\gone.exe");
            else
                support::WriteFile(file.path, Contents(spec.kind, spec.size, random));
            // Read back from disk, since the bytes of a shortcut are not known beforehand.
            file.contents = support::ReadFile(file.path);
            // The time is set after the contents, because writing would stamp a new one. The
            // attributes come last, as a read-only file could not be written.
            SetLastWrite(file.path, file.lastWrite);
            if (spec.attributes)
                SetFileAttributesA(file.path.c_str(), spec.attributes);
            file.attributes = GetFileAttributesA(file.path.c_str()) & kKept;
            // Makes sure the file system really took the attributes; otherwise finding them
            // unchanged later would prove nothing.
            ASSERT_EQ(file.attributes & spec.attributes, spec.attributes) << file.path;
            originals.push_back(file);
        }

        ZipWriter writer;
        int written = 0;
        writer.Finished = [&] { ++written; };
        writer.SetArchiveFileName(archivePath);
        writer.Prepare();
        std::vector<std::string> paths;
        for (const Original& file : originals) {
            paths.push_back(file.path);
            writer.AddFile(file.path);
            // With one call per file, the second and third calls have to add to the archive that
            // the earlier ones left.
            if (trip.oneByOne)
                writer.Archive();
        }
        if (!trip.oneByOne)
            writer.Archive();
        // The event comes once per call and not per file. The empty trip also expects 1, and its
        // archive must then list as having no entries.
        EXPECT_EQ(written, trip.oneByOne ? static_cast<int>(originals.size()) : 1);

        ZipReader reader;
        reader.SetArchivePath(archivePath);
        for (const auto& report : reader.VerifyFiles(paths))
            EXPECT_EQ(report.Outcome, VerifyOutcome::Verified) << report.Path << ": " << report.Detail;

        auto entries = reader.ListEntries();
        ASSERT_EQ(entries.size(), originals.size());
        manifest << "archive\t" << support::UnixPath(archivePath) << "\t" << entries.size() << "\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Original& file = originals[i];
            std::string name = file.path;
            for (char& c : name)
                if (c == '\\')
                    c = '/';
            // Drops the colon after the drive letter, so C:\a\b.txt, already C:/a/b.txt here,
            // becomes C/a/b.txt.
            name.erase(1, 1);
            EXPECT_EQ(entries[i].Name, name);
            EXPECT_EQ(entries[i].Size, file.contents.size());
            EXPECT_EQ(entries[i].Crc32, ziptest::Crc32Of(file.contents));
            EXPECT_EQ(entries[i].Attributes & kKept, file.attributes) << name;
            // Equality down to 100 ns shows that the time does not come from the DOS fields.
            EXPECT_TRUE(entries[i].LastWrite == file.lastWrite) << name;
            if (file.kind == Kind::Noise) {
                EXPECT_EQ(entries[i].Method, 0) << "incompressible data is stored: " << name;
            }
            // Very short text may be stored, as the empty file shows, so the method is checked
            // above 100 bytes.
            if (file.kind == Kind::Text && file.contents.size() > 100) {
                EXPECT_EQ(entries[i].Method, 8) << "text is deflated: " << name;
            }
            // The fields are name, size, CRC and attributes in hex, DOS time and the source path.
            // Their order is what the manifest's reader relies on.
            manifest << "entry\t" << entries[i].Name << "\t" << file.contents.size() << "\t"
                     << Hex(ziptest::Crc32Of(file.contents)) << "\t" << Hex(file.attributes) << "\t"
                     << DosDateTimeText(file.lastWrite) << "\t" << support::UnixPath(file.path) << "\n";
        }

        // The files go, and the archive puts them back where they were.
        for (const Original& file : originals) {
            // DeleteFileA refuses a read-only file.
            SetFileAttributesA(file.path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(DeleteFileA(file.path.c_str())) << file.path;
        }
        // The folders go as well, so extraction has to make a path such as sub\deeper again.
        support::RemoveTree(folder);
        int extracted = 0;
        reader.Finished = [&] { ++extracted; };
        reader.SetEntriesToExtract("*");
        auto reports = reader.Extract();
        EXPECT_EQ(extracted, 1);
        ASSERT_EQ(reports.size(), originals.size());
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const Original& file = originals[i];
            EXPECT_EQ(reports[i].Outcome, ExtractOutcome::Extracted) << reports[i].Detail;
            EXPECT_EQ(reports[i].TargetPath, file.path);
            EXPECT_TRUE(support::ReadFile(file.path) == file.contents) << file.path;
            // A missing file would give all bits set, and so all four kept attributes, which none
            // of these files has.
            EXPECT_EQ(GetFileAttributesA(file.path.c_str()) & kKept, file.attributes) << file.path;
            EXPECT_TRUE(LastWriteOf(file.path) == file.lastWrite) << file.path;
        }
    }
}

}  // namespace
