/*
 * Puts an archive's entries back as files, streams one entry's data, and checks files on disk
 * against their entries. Each public call here opens the archive anew, and all but ReadEntry read
 * its central directory before anything else, so a refused archive raises before a file is
 * touched. Extract sends each entry through ExtractEntry; VerifyFiles goes the other way, from a
 * path to its entry name. Both turn a failed read of one item into that item's report, so the
 * others still get their turn.
 */
#include "zip/ZipReader.h"

#include <windows.h>
#include <zlib.h>

#include <map>
#include <optional>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ListedFile.h"
#include "zip/ZipCentralDirectory.h"
#include "zip/ZipDiskFile.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipRecords.h"

namespace zip {
namespace {

// Must stay the number Refuse raises in ZipRecords.cpp: ExtractEntry tells damaged archive data
// from a failed write by it.
constexpr std::int32_t kErrInvalidFormat = 321;

// "*" and "?" as in a file pattern, over the whole name, without regard to case.
bool Matches(const char* pattern, const char* name)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            while (pattern[1] == '*')
                ++pattern;
            // The star takes no character at first, then one more each round. "*.LNK" against
            // "C/A.LNK" fails from "C", "/" and "A" and matches once the rest is ".LNK".
            for (const char* rest = name;; ++rest) {
                if (Matches(pattern + 1, rest))
                    return true;
                // The empty rest has been tried by now, which is how a closing star can match
                // nothing.
                if (!*rest)
                    return false;
            }
        }
        if (!*name || (*pattern != '?' && *pattern != *name))
            return false;
    }
    return !*name;
}

struct Refusal {
    ExtractOutcome Outcome;
    std::string Detail;
};

// Makes the folders above `target` that are missing. Every folder on the
// way must be a plain folder: a link or junction would send the file
// somewhere else.
std::optional<Refusal> MakeFoldersFor(const std::string& target)
{
    // The search starts past "C:\", so the root is not checked. For "C:\Users\x\a.lnk" the rounds
    // take "C:\Users" and then "C:\Users\x"; the file's own name has no backslash after it and is
    // left out.
    for (std::size_t at = target.find('\\', 3); at != std::string::npos; at = target.find('\\', at + 1)) {
        std::string folder = target.substr(0, at);
        DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            DWORD code = GetLastError();
            if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
                return Refusal{ExtractOutcome::WriteFailed, folder + ": " + foundation::SystemMessage(code)};
            // Another process may make the folder between the two calls; it is then judged below
            // by attributes read afresh.
            if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                return Refusal{ExtractOutcome::WriteFailed, folder + ": " + foundation::SystemMessage(GetLastError())};
            attributes = GetFileAttributesA(folder.c_str());
        }
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return Refusal{ExtractOutcome::LinkOnPath, folder + " is not a folder"};
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return Refusal{ExtractOutcome::LinkOnPath, folder + " is a link or junction"};
    }
    return std::nullopt;
}

// Removes a file the restore made (it holds nothing of the user's) through
// its own handle: emptied and made plain first, so that even where the
// system cannot unlink it (under Wine, a file whose folder was moved since
// it was opened stays where it went) no partial data is left.
void RemoveMade(foundation::ListedFile& made)
{
    // The zeroed times leave the file's times as they are. The attributes go first because the
    // entry's read-only mark may already be set, and Windows refuses to delete a read-only file.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(made.Handle(), FileBasicInfo, &basic, sizeof basic);
    FILE_END_OF_FILE_INFO end{};
    SetFileInformationByHandle(made.Handle(), FileEndOfFileInfo, &end, sizeof end);
    made.Delete();
}

struct FileSum {
    std::uint64_t Size = 0;
    uLong Crc = 0;
};

// An empty file gives size 0 and CRC 0, the same as an empty entry.
FileSum SumOfFile(const std::string& path)
{
    auto file = DiskFile::OpenForReading(path);
    std::vector<char> buffer(64 * 1024);
    FileSum sum;
    sum.Crc = crc32(0, nullptr, 0);
    while (std::size_t n = file.ReadOn(buffer.data(), buffer.size())) {
        sum.Size += n;
        sum.Crc = crc32(sum.Crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
    }
    return sum;
}

// Reads the entry before the file, each in its own try block, so that the outcome tells which side
// failed. Differs is reported only when both could be read.
VerifyReport VerifyFile(DiskFile& archive, const ZipEntry& entry, const std::string& path)
{
    try {
        ReadEntryData(archive, entry, [](const char*, std::size_t) {});
    } catch (...) {
        return {path, VerifyOutcome::EntryDamaged, foundation::CurrentError().Description()};
    }
    FileSum file;
    try {
        file = SumOfFile(path);
    } catch (...) {
        return {path, VerifyOutcome::FileUnreadable, foundation::CurrentError().Description()};
    }
    if (file.Size != entry.Size || file.Crc != entry.Crc32)
        return {path, VerifyOutcome::Differs, "the file's size or CRC differs from its entry"};
    return {path, VerifyOutcome::Verified, {}};
}

}  // namespace

std::vector<ZipEntry> ZipReader::ListEntries() const
{
    auto archive = DiskFile::OpenForReading(archivePath_);
    return ReadCentralDirectory(archive).Entries;
}

// The directory is not read again here, so `entry` must come from the archive now set, as
// ListEntries gives it.
void ZipReader::ReadEntry(const ZipEntry& entry, const DataSink& sink) const
{
    auto archive = DiskFile::OpenForReading(archivePath_);
    ReadEntryData(archive, entry, sink);
}

std::vector<ExtractReport> ZipReader::Extract()
{
    auto archive = DiskFile::OpenForReading(archivePath_);
    CentralDirectory directory = ReadCentralDirectory(archive);
    std::vector<ExtractReport> reports;
    for (const ZipEntry& entry : directory.Entries) {
        reports.push_back(ExtractEntry(archive, entry));
        if (AfterEachItem)
            AfterEachItem();
    }
    if (Finished)
        Finished();
    return reports;
}

// The order of the checks matters: pattern, name, kind and filter are settled before a folder is
// made, so an entry they turn down leaves nothing on disk. Folders made after that stay, even when
// the file itself fails.
ExtractReport ZipReader::ExtractEntry(DiskFile& archive, const ZipEntry& entry) const
{
    ExtractReport report{entry.Name, {}, ExtractOutcome::NotSelected, {}};
    auto outcome = [&](ExtractOutcome result, std::string detail) {
        report.Outcome = result;
        report.Detail = std::move(detail);
        return report;
    };
    if (!Matches(UpperName(pattern_).c_str(), UpperName(entry.Name).c_str()))
        return outcome(ExtractOutcome::NotSelected, "not among the entries to extract");
    std::string why;
    report.TargetPath = PathForEntryName(entry.Name, &why);
    if (report.TargetPath.empty())
        return outcome(ExtractOutcome::RefusedName, "refused name: " + why);
    if (entry.IsFolder())
        return outcome(ExtractOutcome::RefusedEntry, "a folder entry");
    if (std::string unreadable = entry.Unreadable(); !unreadable.empty())
        return outcome(ExtractOutcome::RefusedEntry, unreadable);
    if (filter_ && !filter_(entry, report.TargetPath))
        return outcome(ExtractOutcome::NotSelected, "not accepted by the caller");
    if (auto refusal = MakeFoldersFor(report.TargetPath))
        return outcome(refusal->Outcome, refusal->Detail);
    if (GetFileAttributesA(report.TargetPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        return outcome(ExtractOutcome::AlreadyExists, "already there; left as it is");

    // Every step from here goes through the new file's own handle: a
    // folder on the path swapped for a link after a step leads the path
    // elsewhere, never the handle.
    foundation::ListedFile made = foundation::ListedFile::CreateNew(report.TargetPath, GENERIC_READ | GENERIC_WRITE);
    if (made.Elsewhere())
        return outcome(ExtractOutcome::LinkOnPath, "the path led elsewhere as the file was made; nothing is left");
    if (!made.Listed()) {
        // A file may have appeared since the check above; the outcome is then the same as if it
        // had been found there.
        if (made.Error() == ERROR_FILE_EXISTS || made.Error() == ERROR_ALREADY_EXISTS)
            return outcome(ExtractOutcome::AlreadyExists, "already there; left as it is");
        return outcome(ExtractOutcome::WriteFailed, foundation::SystemMessage(made.Error()));
    }
    if (AfterFileMade)
        AfterFileMade(report.TargetPath);
    // Tells a failed write from a failed read: when WriteAt raises, the line that clears the flag
    // is skipped, so it is still true in the handler.
    bool writing = false;
    try {
        DiskFile file = DiskFile::Through(made.Handle());
        std::uint64_t written = 0;
        ReadEntryData(archive, entry, [&](const char* data, std::size_t size) {
            writing = true;
            file.WriteAt(written, data, size);
            written += size;
            writing = false;
        });
        // Set after the data, since writing would move the last-write time on. The creation and
        // access times stay 0, which leaves them unchanged.
        FILE_BASIC_INFO basic{};
        basic.LastWriteTime.LowPart = entry.LastWrite.dwLowDateTime;
        basic.LastWriteTime.HighPart = static_cast<LONG>(entry.LastWrite.dwHighDateTime);
        DWORD attributes = entry.Attributes & kKeptAttributes;
        // 0 would mean "leave the attributes alone", so an entry without kept attributes gets
        // NORMAL. 0x21 (read-only, archive) passes the mask as 0x21; 0x80 becomes 0 and then
        // NORMAL.
        basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        if (!SetFileInformationByHandle(made.Handle(), FileBasicInfo, &basic, sizeof basic))
            foundation::RaiseLastError(GetLastError());
    } catch (...) {
        foundation::Error error = foundation::CurrentError();
        RemoveMade(made);
        bool damaged = !writing && (error.Number() == kErrInvalidFormat || error.Number() == 62);
        return outcome(damaged ? ExtractOutcome::DataDamaged : ExtractOutcome::WriteFailed, error.Description());
    }
    if (!made.StillListed()) {
        RemoveMade(made);
        return outcome(ExtractOutcome::LinkOnPath, "a folder on the path was moved or swapped as the file was written; "
                                                   "the file made is removed");
    }
    return outcome(ExtractOutcome::Extracted, {});
}

std::vector<VerifyReport> ZipReader::VerifyFiles(const std::vector<std::string>& paths) const
{
    auto archive = DiskFile::OpenForReading(archivePath_);
    CentralDirectory directory = ReadCentralDirectory(archive);
    // The first entry of a name is the one extraction puts back.
    std::map<std::string, const ZipEntry*> byName;
    // These pointers hold only while directory.Entries is left unchanged.
    for (const ZipEntry& entry : directory.Entries)
        byName.emplace(UpperName(entry.Name), &entry);

    std::vector<VerifyReport> reports;
    for (const std::string& path : paths) {
        // The reference holds until the next emplace_back, so it is used only within this round. A
        // path given twice gets two reports, in the order of `paths`.
        VerifyReport& report = reports.emplace_back(VerifyReport{path, VerifyOutcome::NotInArchive, {}});
        std::string why;
        std::string name = EntryNameForPath(path, &why);
        auto found = name.empty() ? byName.end() : byName.find(UpperName(name));
        if (found == byName.end()) {
            report.Detail = name.empty() ? why : "no entry " + name;
        } else {
            report = VerifyFile(archive, *found->second, path);
        }
        if (AfterEachItem)
            AfterEachItem();
    }
    return reports;
}

}  // namespace zip
