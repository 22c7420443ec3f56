/*
 * Builds zip archives in memory and gives tests the means to read and patch their numbers. Craft
 * appends each entry's local header, name, extra field and data to the archive while collecting
 * the matching central records in a separate string, then joins the two and closes with the end
 * record. The positions of all these records are returned with the bytes, so a caller can add a
 * field offset to one of them and alter it with Put16 or Put32. Overrides in an entry replace what
 * Craft would otherwise compute, which is how inconsistent archives are made.
 */
#include "CraftedZip.h"

#include <zlib.h>

#include <stdexcept>

namespace ziptest {
namespace {

// Writes the low 16 bits, low byte first, and drops the rest: 0x1234 becomes the bytes 34 12, and
// 65536 becomes 0.
void Append16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void Append32(std::string& out, std::uint32_t value)
{
    Append16(out, value & 0xffff);
    Append16(out, value >> 16);
}

std::string NtfsTime(const FILETIME& time)
{
    std::string extra;
    Append16(extra, 0x000a);
    // The size of what follows: 4 bytes of zeros, a 2-byte tag, a 2-byte size and three 8-byte
    // times, 4 + 2 + 2 + 24 = 32. The whole field takes 36 bytes with its own tag and size.
    Append16(extra, 32);
    Append32(extra, 0);
    Append16(extra, 1);
    Append16(extra, 24);
    for (int i = 0; i < 3; ++i) {
        Append32(extra, time.dwLowDateTime);
        Append32(extra, time.dwHighDateTime);
    }
    return extra;
}

}  // namespace

std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    // Negative window bits make zlib write a bare deflate stream with no zlib header or checksum,
    // which is the form zip entries hold.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives the worst-case size for this stream's settings, so the single Z_FINISH
    // call below has room to complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    // Trims the buffer to what was produced. The stream is ended before the result is checked, so
    // its memory is freed on the throwing path too.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

std::uint32_t Crc32Of(const std::string& data)
{
    // The inner call with a null buffer returns the starting value of the checksum; empty data
    // therefore gives 0.
    return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}

// The casts to unsigned char keep bytes of 0x80 and above from being sign-extended into the high
// bits. at() throws std::out_of_range when either byte lies past the end.
std::uint16_t Get16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    return Get16(bytes, at) | (static_cast<std::uint32_t>(Get16(bytes, at + 2)) << 16);
}

// Overwrites in place and never lengthens the string, so the positions of other records stay
// valid; a position past the end throws.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = static_cast<char>(value & 0xff);
    bytes.at(at + 1) = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xffff));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

CraftedZip Craft(const std::vector<CraftedEntry>& entries, const std::string& comment)
{
    CraftedZip zip;
    std::string directory;
    for (const CraftedEntry& entry : entries) {
        // RawData wins over Deflate, but changes neither the method nor the CRC and size below,
        // which still describe Data.
        std::string data = entry.RawData ? *entry.RawData : entry.Deflate ? RawDeflate(entry.Data) : entry.Data;
        bool descriptor = (entry.Flags & 8) != 0;
        std::uint16_t method = entry.Method.value_or(entry.Deflate ? 8 : 0);
        std::uint32_t crc = entry.Crc.value_or(Crc32Of(entry.Data));
        std::uint32_t size = entry.Size.value_or(static_cast<std::uint32_t>(entry.Data.size()));
        std::string extra = entry.Extra;
        if (entry.LastWrite.dwLowDateTime || entry.LastWrite.dwHighDateTime)
            extra += NtfsTime(entry.LastWrite);
        // Writes the run of fields that local and central headers share, flags to extra size, 24
        // bytes in all. With a data descriptor the local copy has zeros for the CRC and both
        // sizes, while the central copy keeps the real values.
        auto fixed = [&](std::string& out, bool local) {
            bool zero = local && descriptor;
            Append16(out, entry.Flags);
            Append16(out, method);
            Append16(out, 0);              // time
            Append16(out, (1 << 5) | 1);   // 1 January 1980
            Append32(out, zero ? 0 : crc);
            Append32(out, zero ? 0 : static_cast<std::uint32_t>(data.size()));
            Append32(out, zero ? 0 : size);
            Append16(out, static_cast<std::uint32_t>(entry.Name.size()));
            Append16(out, static_cast<std::uint32_t>(extra.size()));
        };
        // Taken before the header is appended, because the central record must point at the
        // header's first byte.
        std::size_t offset = zip.Bytes.size();
        zip.LocalAt.push_back(offset);
        Append32(zip.Bytes, 0x04034b50);
        Append16(zip.Bytes, 20);
        fixed(zip.Bytes, true);
        zip.Bytes += entry.Name + extra + data;
        if (descriptor) {
            Append32(zip.Bytes, 0x08074b50);
            Append32(zip.Bytes, crc);
            Append32(zip.Bytes, static_cast<std::uint32_t>(data.size()));
            Append32(zip.Bytes, size);
        }

        // Relative to the directory for now, since where it will start is unknown until the last
        // entry's data is written.
        zip.CentralAt.push_back(directory.size());
        Append32(directory, 0x02014b50);
        Append16(directory, 20);
        Append16(directory, 20);
        fixed(directory, false);
        Append16(directory, 0);  // comment
        Append16(directory, 0);  // disk
        Append16(directory, 0);  // internal attributes
        Append32(directory, entry.Attributes);
        Append32(directory, static_cast<std::uint32_t>(offset));
        directory += entry.Name + extra;
    }
    zip.DirectoryAt = zip.Bytes.size();
    // Turns the relative positions into archive positions. One stored entry with a 7-byte name and
    // 5 bytes of data takes 30 + 7 + 5 = 42 bytes, so its central position moves from 0 to 42, and
    // the end record starts at 42 + 46 + 7 = 95.
    for (std::size_t& at : zip.CentralAt)
        at += zip.DirectoryAt;
    zip.Bytes += directory;
    zip.EndAt = zip.Bytes.size();
    Append32(zip.Bytes, 0x06054b50);
    Append16(zip.Bytes, 0);
    Append16(zip.Bytes, 0);
    Append16(zip.Bytes, static_cast<std::uint32_t>(entries.size()));
    Append16(zip.Bytes, static_cast<std::uint32_t>(entries.size()));
    Append32(zip.Bytes, static_cast<std::uint32_t>(directory.size()));
    Append32(zip.Bytes, static_cast<std::uint32_t>(zip.DirectoryAt));
    Append16(zip.Bytes, static_cast<std::uint32_t>(comment.size()));
    zip.Bytes += comment;
    return zip;
}

}  // namespace ziptest
