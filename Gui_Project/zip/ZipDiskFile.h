// A file of the zip layer: an archive read or written at offsets, or a file
// read as a stream. Closed when it goes; every failure of the system raises
// its error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Handles.h"

namespace zip {

class DiskFile {
public:
    // Reading, others may read, write and delete it meanwhile (a file being
    // archived, which the repair holds open to delete).
    static DiskFile OpenForReading(const std::string& path);
    // Through a file the caller has open (the very file it checked; no path
    // is looked up), with the access its handle has, from its start.
    static DiskFile Through(HANDLE opened);
    // A new file; raises error 58 when the path exists.
    static DiskFile CreateNew(const std::string& path);
    // An existing archive, to read and extend, shared with no one.
    static DiskFile OpenForUpdate(const std::string& path);

    std::uint64_t Size() const;
    // Reads `size` bytes at `offset`; a file that ends first raises error 62.
    void ReadAt(std::uint64_t offset, void* buffer, std::size_t size);
    // Reads on from the current position; 0 at the end.
    std::size_t ReadOn(void* buffer, std::size_t size);
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    void Seek(std::uint64_t offset);
    // Ends the file at `offset`.
    void EndAt(std::uint64_t offset);
    void Flush();
    HANDLE Handle() const { return handle_.get(); }

private:
    explicit DiskFile(HANDLE handle) : handle_(handle) {}
    foundation::FileHandle handle_;
};

}  // namespace zip
