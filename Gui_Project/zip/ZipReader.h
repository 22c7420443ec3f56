// The archive reader the restore drives: set the archive's path, say which
// entries to extract ("*": all), extract. Each entry goes back to the path
// its name stands for (ZipEntryNames.h), with its attributes and last-write
// time, its missing folders made. Extraction runs while the call waits; the
// Finished callback runs when the work is done, as the call returns.
//
// The reader trusts nothing in the archive. A malformed archive is refused
// whole before anything is written (error 321, the reason in its
// description; see ZipCentralDirectory.h). Per entry it refuses a name that
// stands for no plain full path, an encrypted, ZIP64 or unknown-method entry,
// and data whose sizes or CRC differ from its record; it never overwrites an
// existing file, never writes through a folder link, and puts back only the
// entries the caller's filter accepts. The file it makes is checked to be
// where its entry's path says, and is written, given its attributes and
// time, and on failure removed only through its own handle; when the path no
// longer leads to it once it is written (a folder on the path swapped for a
// link meanwhile), it is removed and the entry is not put back. Each entry's
// outcome is reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zip/ZipEntry.h"

namespace zip {

class DiskFile;

enum class ExtractOutcome {
    Extracted,
    NotSelected,    // outside the entries to extract, or the filter declined it
    RefusedName,    // the name stands for no plain full path
    RefusedEntry,   // a folder, encrypted, ZIP64 or an unknown method
    AlreadyExists,  // a file or folder is at the path: left as it is
    LinkOnPath,     // a folder on the path is a link or junction, or a file, or was
                    // swapped for one while the file was made (which is then removed)
    DataDamaged,    // sizes or CRC differ from the record; the file made for it is removed
    WriteFailed,    // the file or a folder could not be made or written; no file is left
};

struct ExtractReport {
    std::string EntryName;
    std::string TargetPath;  // empty when the name was refused
    ExtractOutcome Outcome = ExtractOutcome::NotSelected;
    std::string Detail;  // the reason, for the error log
};

enum class VerifyOutcome {
    Verified,       // the entry reads whole and matches the file's size and CRC
    NotInArchive,
    Differs,        // the entry reads whole but is not the file as it is now
    EntryDamaged,   // the entry cannot be read whole (or is of a kind not read)
    FileUnreadable,
};

struct VerifyReport {
    std::string Path;
    VerifyOutcome Outcome = VerifyOutcome::NotInArchive;
    std::string Detail;
};

class ZipReader {
public:
    // Says whether an entry that passed every check goes back to `targetPath`.
    using EntryFilter = std::function<bool(const ZipEntry& entry, const std::string& targetPath)>;
    using DataSink = std::function<void(const char* data, std::size_t size)>;

    void SetArchivePath(const std::string& path) { archivePath_ = path; }
    const std::string& ArchivePath() const { return archivePath_; }
    // The entries to extract: "*" for all, or a pattern with "*" and "?"
    // matched against whole entry names without regard to case.
    void SetEntriesToExtract(const std::string& pattern) { pattern_ = pattern; }
    // Restricts extraction further; none set: every selected entry.
    void SetEntryFilter(EntryFilter filter) { filter_ = std::move(filter); }

    // Extracts the selected entries in archive order and reports each entry
    // of the archive; then runs Finished. An archive that cannot be opened
    // or is refused raises, with nothing written and Finished not run.
    std::vector<ExtractReport> Extract();

    // The entries, after the archive's whole structure is checked; raises
    // when it is refused. An entry of a kind not read is still listed.
    std::vector<ZipEntry> ListEntries() const;
    // Streams one listed entry's data to `sink`, checking its sizes and CRC
    // as it goes; raises error 321 when they differ (after the sink has had
    // the data read so far) or the entry is of a kind not read.
    void ReadEntry(const ZipEntry& entry, const DataSink& sink) const;
    // Checks, for each file, that the archive holds it: the entry its path
    // names reads whole and has the file's size and CRC. The caller deletes
    // only a Verified file. Raises when the archive is refused.
    std::vector<VerifyReport> VerifyFiles(const std::vector<std::string>& paths) const;

    std::function<void()> Finished;
    // Runs after each entry extracted or file verified (the caller's pump).
    std::function<void()> AfterEachItem;
    // Runs with the path of each file extraction has just made, before its
    // data is written (a test's swap of a folder on the path).
    std::function<void(const std::string& path)> AfterFileMade;

private:
    ExtractReport ExtractEntry(DiskFile& archive, const ZipEntry& entry) const;

    std::string archivePath_;
    std::string pattern_ = "*";
    EntryFilter filter_;
};

}  // namespace zip
