// The archive writer the repair drives: set the archive's file name,
// prepare, then per file add it by its full path and archive. Archiving runs
// while the call waits; the Finished callback runs when every added file is
// in the archive, as the call returns.
//
// Each file becomes one entry named by its full path (ZipEntryNames.h),
// stored or deflated, whichever is smaller, with its DOS attributes, its DOS
// last-write time and its exact times in extra fields; made by "MS-DOS", so
// any unzip tool reads the attributes. The archive is made by the first
// Archive() and added to by the next ones: its entries stay, its central
// directory is written anew after the new entries.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zip {

class ZipWriter {
public:
    void SetArchiveFileName(const std::string& path) { archivePath_ = path; }
    const std::string& ArchiveFileName() const { return archivePath_; }

    // Prepares the writer for a new set of files: forgets files added and
    // not archived. Makes no file.
    void Prepare()
    {
        files_.clear();
        opened_.clear();
    }
    // Adds a file, by its full path, to those the next Archive() writes.
    // Raises error 52 for a path that names no entry (EntryNameForPath).
    // Given `opened`, the file open with read access (kept open until
    // Archive() returns), its data, attributes and times are read through
    // that handle, not by the path.
    void AddFile(const std::string& fullPath, HANDLE opened = nullptr);
    const std::vector<std::string>& FilesToArchive() const { return files_; }

    // Writes the added files into the archive, making it when it is not
    // there (an empty archive when no file was added), and forgets them.
    // A file that cannot be read in full, or whose name is already in the
    // archive, is left out and the archive stays whole with the others; the
    // call then raises, naming each file left out, and Finished does not
    // run. An existing archive that is refused (ZipCentralDirectory.h) is not
    // touched: the call raises error 321.
    void Archive();

    std::function<void()> Finished;
    // Runs after each file written (the caller's pump).
    std::function<void()> AfterEachFile;
    // Free text for the caller (the repair keeps the path being archived).
    std::string Tag;

private:
    std::string archivePath_;
    std::vector<std::string> files_;
    std::vector<HANDLE> opened_;  // each file's handle, or null
};

}  // namespace zip
