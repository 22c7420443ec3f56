// The zip format as the archive layer writes and reads it: record
// signatures and sizes, little-endian fields read only inside their record,
// DOS times, and the extra fields that carry a file's exact last-write time.
// Shared by ZipWriter and ZipReader; callers use those two.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zip {

inline constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
inline constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
inline constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
inline constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;

inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndRecordSize = 22;
inline constexpr std::size_t kZip64LocatorSize = 20;
inline constexpr std::size_t kLongestComment = 0xffff;

inline constexpr std::uint16_t kStored = 0;
inline constexpr std::uint16_t kDeflated = 8;

inline constexpr std::uint16_t kFlagEncrypted = 0x0001;
inline constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
inline constexpr std::uint16_t kFlagStrongEncryption = 0x0040;

inline constexpr std::uint16_t kExtraZip64 = 0x0001;
inline constexpr std::uint16_t kExtraNtfs = 0x000a;
inline constexpr std::uint16_t kExtraUnixTime = 0x5455;

// Version 2.0, made on MS-DOS (FAT): every unzip tool reads the low byte of
// the external attributes as the DOS attributes.
inline constexpr std::uint16_t kMadeByDos20 = 20;
inline constexpr std::uint16_t kNeededStored = 10;
inline constexpr std::uint16_t kNeededDeflated = 20;

// Sizes and offsets past this need ZIP64, which the layer neither writes nor reads.
inline constexpr std::uint64_t kLargest32 = 0xfffffffe;

// The DOS attributes an entry keeps and gives back.
inline constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Entry names are compared without regard to case, as the paths they
// stand for are.
std::string UpperName(std::string name);

// Raises the refusal of a malformed or unsupported archive (error 321,
// "Invalid file format"), with the reason in its description.
[[noreturn]] void Refuse(const std::string& reason);

// Appends little-endian fields to a record.
class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}
    void U16(std::uint32_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void Bytes(const std::string& bytes) { out_ += bytes; }

private:
    std::string& out_;
};

// Reads little-endian fields of one record held in memory. Every read is
// checked against the record's end: a field past it refuses the archive
// with `what` in the reason.
class RecordReader {
public:
    RecordReader(const char* data, std::size_t size, const char* what) : data_(data), size_(size), what_(what) {}
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::string Bytes(std::size_t count);
    void Skip(std::size_t count);
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return size_ - position_; }

private:
    const char* Take(std::size_t count);

    const char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    const char* what_;
};

struct DosTime {
    std::uint16_t Time = 0;
    std::uint16_t Date = 0;
};

// The DOS date and time (local time, two-second steps) of a UTC file time;
// 1 January 1980 for a time DOS cannot hold.
DosTime ToDosTime(const FILETIME& utc);
// The UTC file time of a DOS date and time; nullopt when it is no date.
std::optional<FILETIME> FromDosTime(DosTime dos);

// The extra fields that keep a file's times: the NTFS field (exact, in
// 100 ns steps) and the extended timestamp (last write, whole seconds, UTC)
// where the time fits its 32 bits.
std::string TimeExtraFields(const FILETIME& lastWrite, const FILETIME& lastAccess, const FILETIME& creation);

// What the extra fields of a central record tell.
struct ExtraFields {
    bool Zip64 = false;
    std::optional<FILETIME> LastWrite;  // NTFS field first, else the extended timestamp
};
// Reads a central record's extra fields; fields that run past the extra
// block refuse the archive.
ExtraFields ReadExtraFields(const std::string& extra);

}  // namespace zip
