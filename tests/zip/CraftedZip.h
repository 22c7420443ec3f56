// Zip archives made byte by byte, so that a test can set any field: the
// fixtures of the reader's refusals and of the fuzz test. Every field is
// right unless the test says otherwise.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ziptest {

struct CraftedEntry {
    std::string Name;
    std::string Data;         // the file's bytes
    bool Deflate = false;     // written deflated (raw), else stored
    std::optional<std::string> RawData;   // written in place of the (deflated) data
    std::uint16_t Flags = 0;  // with 8 (data descriptor) the CRC and sizes follow the data
    std::optional<std::uint16_t> Method;  // overrides the method field only
    std::optional<std::uint32_t> Crc;     // overrides the CRC fields
    std::optional<std::uint32_t> Size;    // overrides the size fields
    std::string Extra;
    DWORD Attributes = FILE_ATTRIBUTE_ARCHIVE;
    FILETIME LastWrite{};  // none: no time extra field, DOS 1 January 1980
};

struct CraftedZip {
    std::string Bytes;
    std::vector<std::size_t> LocalAt;    // each local header
    std::vector<std::size_t> CentralAt;  // each central record
    std::size_t DirectoryAt = 0;
    std::size_t EndAt = 0;               // the end record
};

CraftedZip Craft(const std::vector<CraftedEntry>& entries, const std::string& comment = {});

std::string RawDeflate(const std::string& data);
std::uint32_t Crc32Of(const std::string& data);

std::uint16_t Get16(const std::string& bytes, std::size_t at);
std::uint32_t Get32(const std::string& bytes, std::size_t at);
void Put16(std::string& bytes, std::size_t at, std::uint16_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);

// Field offsets within the records.
inline constexpr std::size_t kLocalFlags = 6, kLocalMethod = 8, kLocalCrc = 14, kLocalCompressed = 18,
                             kLocalSize = 22, kLocalNameSize = 26, kLocalExtraSize = 28, kLocalName = 30;
inline constexpr std::size_t kCentralFlags = 8, kCentralMethod = 10, kCentralCrc = 16, kCentralCompressed = 20,
                             kCentralSize = 24, kCentralNameSize = 28, kCentralExtraSize = 30,
                             kCentralCommentSize = 32, kCentralDisk = 34, kCentralAttributes = 38,
                             kCentralOffset = 42, kCentralName = 46;
inline constexpr std::size_t kEndDisk = 4, kEndDirectoryDisk = 6, kEndCountHere = 8, kEndCount = 10,
                             kEndDirectorySize = 12, kEndDirectoryOffset = 16, kEndCommentSize = 20;

}  // namespace ziptest
