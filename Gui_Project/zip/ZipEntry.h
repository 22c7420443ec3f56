// One entry of a zip archive, as its central record and local header give it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace zip {

struct ZipEntry {
    std::string Name;  // as stored
    std::uint16_t Method = 0;
    std::uint16_t Flags = 0;
    std::uint32_t Crc32 = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t Size = 0;
    // The DOS attributes of the low byte of the external attributes
    // (FILE_ATTRIBUTE_READONLY, _HIDDEN, _SYSTEM, _DIRECTORY, _ARCHIVE).
    DWORD Attributes = 0;
    FILETIME LastWrite{};  // UTC: the exact time the archive keeps, or its DOS time
    bool Zip64 = false;
    std::uint64_t HeaderOffset = 0;
    std::uint64_t DataOffset = 0;

    bool Encrypted() const;
    bool IsFolder() const;
    // Why this layer cannot read the entry's data (encrypted, ZIP64, a
    // method other than stored or deflated), or empty text.
    std::string Unreadable() const;
};

}  // namespace zip
