// Reading an archive's structure: its end record, its central directory and
// each entry's local header, every size, offset and count checked against
// the file before anything is read there. The writer reads an existing
// archive this way before it adds to it; the reader before it reads data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zip/ZipDiskFile.h"
#include "zip/ZipEntry.h"

namespace zip {

struct CentralDirectory {
    std::vector<ZipEntry> Entries;
    std::vector<std::string> Records;  // each entry's central record, as stored
    std::uint64_t Offset = 0;          // where the directory starts: the end of the entries
};

// Refuses (error 321) a file that is not a well-formed single-disk archive
// without ZIP64 structure: no end record at its end, a directory that is not
// right before the end record or disagrees with its count, a record or name
// past its buffer, a local header that disagrees with its central record,
// entries whose data runs past the directory or overlap.
CentralDirectory ReadCentralDirectory(DiskFile& file);

// Streams an entry's data to `sink`, checking it against the entry's sizes
// and CRC as it goes: the data reaches the sink before the CRC is checked,
// and a refusal (error 321) after that means the sink holds damaged data.
using DataSink = std::function<void(const char* data, std::size_t size)>;
void ReadEntryData(DiskFile& file, const ZipEntry& entry, const DataSink& sink);

}  // namespace zip
