/*
 * Turns numbers, names and file times into the bytes of zip records and back. The writer's calls
 * append to a string the caller owns; the reader's calls all go through Take, the one place where
 * the record's end is checked and from which a short record is refused. File times pass through
 * ToNumber and ToFileTime as 64-bit counts, so that the NTFS and Unix forms can be worked out by
 * plain arithmetic.
 */
#include "zip/ZipRecords.h"

#include "foundation/Error.h"

namespace zip {
namespace {

// 100 ns steps between 1601 and 1970.
constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
constexpr std::uint64_t kStepsPerSecond = 10000000ull;

std::uint64_t ToNumber(const FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME ToFileTime(std::uint64_t number)
{
    return FILETIME{static_cast<DWORD>(number), static_cast<DWORD>(number >> 32)};
}

// The last-write time in an NTFS extra field: a reserved word, then tagged
// attributes; tag 1 holds the last-write, last-access and creation times.
std::optional<FILETIME> NtfsLastWrite(const std::string& data)
{
    RecordReader field(data.data(), data.size(), "an NTFS extra field");
    field.Skip(4);
    while (field.Remaining() > 0) {
        std::uint16_t tag = field.U16();
        std::uint16_t size = field.U16();
        std::string value = field.Bytes(size);
        // A tag 1 too short for three 8-byte times is passed over, not refused; one that runs past
        // the field has already been refused by Bytes.
        if (tag == 1 && size >= 24) {
            RecordReader times(value.data(), value.size(), "an NTFS extra field");
            return ToFileTime(times.U64());
        }
    }
    return std::nullopt;
}

std::optional<FILETIME> UnixLastWrite(const std::string& data)
{
    // Flag 1: the last-write time comes first.
    if (data.size() < 5 || !(data[0] & 1))
        return std::nullopt;
    RecordReader field(data.data() + 1, 4, "an extended timestamp");
    std::uint32_t seconds = field.U32();
    return ToFileTime(kUnixEpoch + static_cast<std::uint64_t>(seconds) * kStepsPerSecond);
}

}  // namespace

std::string UpperName(std::string name)
{
    if (!name.empty())
        CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
    return name;
}

void Refuse(const std::string& reason)
{
    foundation::Raise(321, "Invalid file format: not a zip archive this program reads (" + reason + ")");
}

// Keeps the low 16 bits and drops the rest, so callers must check ranges first. The low byte goes
// first: U32 of 0x04034b50 comes out as 50 4b 03 04.
void RecordWriter::U16(std::uint32_t value)
{
    out_ += static_cast<char>(value & 0xff);
    out_ += static_cast<char>((value >> 8) & 0xff);
}

void RecordWriter::U32(std::uint32_t value)
{
    U16(value & 0xffff);
    U16(value >> 16);
}

void RecordWriter::U64(std::uint64_t value)
{
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
}

const char* RecordReader::Take(std::size_t count)
{
    // Compared with what is left, not as position_ + count, which could wrap for a huge count.
    // position_ never passes size_, so the subtraction cannot wrap.
    if (count > size_ - position_)
        Refuse(std::string(what_) + " runs past its end");
    const char* at = data_ + position_;
    position_ += count;
    return at;
}

std::uint16_t RecordReader::U16()
{
    const auto* b = reinterpret_cast<const unsigned char*>(Take(2));
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t RecordReader::U32()
{
    // Read in a statement of its own, because C++ does not fix the order in which the two sides of
    // | are evaluated.
    std::uint32_t low = U16();
    return low | (static_cast<std::uint32_t>(U16()) << 16);
}

std::uint64_t RecordReader::U64()
{
    std::uint64_t low = U32();
    return low | (static_cast<std::uint64_t>(U32()) << 32);
}

std::string RecordReader::Bytes(std::size_t count)
{
    const char* at = Take(count);
    return std::string(at, count);
}

void RecordReader::Skip(std::size_t count)
{
    Take(count);
}

DosTime ToDosTime(const FILETIME& utc)
{
    FILETIME local;
    DosTime dos;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToDosDateTime(&local, &dos.Date, &dos.Time))
        return dos;
    // The date packs years past 1980, month and day into 7, 4 and 5 bits: 0, 1 and 1 give 0x21.
    // Time is the first member of DosTime.
    return DosTime{0, (1 << 5) | 1};
}

std::optional<FILETIME> FromDosTime(DosTime dos)
{
    FILETIME local, utc;
    if (DosDateTimeToFileTime(dos.Date, dos.Time, &local) && LocalFileTimeToFileTime(&local, &utc))
        return utc;
    return std::nullopt;
}

std::string TimeExtraFields(const FILETIME& lastWrite, const FILETIME& lastAccess, const FILETIME& creation)
{
    std::string extra;
    RecordWriter out(extra);
    out.U16(kExtraNtfs);
    // 32 counts the bytes after this field: 4 reserved, 2 for the tag, 2 for its size and 24 for
    // three times.
    out.U16(32);
    out.U32(0);
    out.U16(1);
    out.U16(24);
    out.U64(ToNumber(lastWrite));
    out.U64(ToNumber(lastAccess));
    out.U64(ToNumber(creation));
    std::uint64_t steps = ToNumber(lastWrite);
    // The first test guards the subtraction, which would wrap for a time before 1970. The limit
    // keeps the seconds within a signed 32-bit field; later times get the NTFS field alone.
    if (steps >= kUnixEpoch && (steps - kUnixEpoch) / kStepsPerSecond <= 0x7fffffff) {
        out.U16(kExtraUnixTime);
        out.U16(5);
        extra += '\x01';
        out.U32(static_cast<std::uint32_t>((steps - kUnixEpoch) / kStepsPerSecond));
    }
    return extra;
}

ExtraFields ReadExtraFields(const std::string& extra)
{
    ExtraFields fields;
    // Kept aside until the loop ends, so that the NTFS time wins whichever field comes first.
    std::optional<FILETIME> unixTime;
    RecordReader in(extra.data(), extra.size(), "an extra field");
    while (in.Remaining() > 0) {
        std::uint16_t id = in.U16();
        std::uint16_t size = in.U16();
        std::string data = in.Bytes(size);
        if (id == kExtraZip64)
            fields.Zip64 = true;
        else if (id == kExtraNtfs && !fields.LastWrite)
            fields.LastWrite = NtfsLastWrite(data);
        else if (id == kExtraUnixTime && !unixTime)
            unixTime = UnixLastWrite(data);
    }
    if (!fields.LastWrite)
        fields.LastWrite = unixTime;
    return fields;
}

}  // namespace zip
