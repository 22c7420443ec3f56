/*
 * Reads a zip file from its end and unpacks single entries. ReadCentralDirectory finds the end
 * record in the file's tail, loads the directory it points to, parses the records, then visits the
 * local headers to compare them, set each DataOffset and look for overlaps. ReadEntryData builds
 * on that DataOffset and the recorded sizes, so its entry must have come through
 * ReadCentralDirectory. Failed checks go to Refuse, which must not return: the code after each
 * call assumes the check held.
 */
#include "zip/ZipCentralDirectory.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "zip/ZipRecords.h"

namespace zip {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::uint32_t Le32(const char* at)
{
    RecordReader in(at, 4, "a signature");
    return in.U32();
}

// Position is counted from the start of the file, not of the tail, so it can be compared with the
// directory's offset and size.
struct EndRecord {
    std::uint64_t Position = 0;
    std::uint16_t Count = 0;
    std::uint32_t DirectorySize = 0;
    std::uint32_t DirectoryOffset = 0;
};

// The end record is the last 22 bytes before its comment, and the comment
// runs exactly to the end of the file.
EndRecord FindEndRecord(DiskFile& file)
{
    std::uint64_t size = file.Size();
    if (size < kEndRecordSize)
        Refuse("the file is too short to hold an end record");
    // A file shorter than the longest possible tail is read whole, and tail[0] is then byte 0 of
    // the file.
    std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndRecordSize + kLongestComment));
    std::vector<char> tail(tailSize);
    file.ReadAt(size - tailSize, tail.data(), tailSize);
    // Goes backwards from the last place where a whole record fits. The index is lowered before
    // use: with a tail of 500 bytes and a record of 22 it starts at 479, tests 478 first and 0
    // last.
    for (std::size_t at = tailSize - kEndRecordSize + 1; at-- > 0;) {
        if (Le32(&tail[at]) != kEndRecordSignature)
            continue;
        RecordReader in(&tail[at], tailSize - at, "the end record");
        in.Skip(4);
        std::uint16_t disk = in.U16();
        std::uint16_t directoryDisk = in.U16();
        std::uint16_t countHere = in.U16();
        EndRecord end;
        end.Count = in.U16();
        end.DirectorySize = in.U32();
        end.DirectoryOffset = in.U32();
        std::uint16_t commentSize = in.U16();
        // The signature's bytes can also turn up inside a comment. Only a record whose comment
        // ends exactly at the end of the file counts; otherwise the search goes on further down.
        if (commentSize != in.Remaining())
            continue;
        end.Position = size - tailSize + at;
        // A field with all bits set says that the real value is in a ZIP64 record, so an archive
        // of exactly 65535 entries is refused too.
        if (end.Count == 0xffff || end.DirectorySize == 0xffffffff || end.DirectoryOffset == 0xffffffff)
            Refuse("a ZIP64 archive");
        // A locator just before the end record marks ZIP64 even when no field is full. The test of
        // `at` comes first, to keep the index inside the tail.
        if (at >= kZip64LocatorSize && Le32(&tail[at - kZip64LocatorSize]) == kZip64LocatorSignature)
            Refuse("a ZIP64 archive");
        if (disk != 0 || directoryDisk != 0 || countHere != end.Count)
            Refuse("an archive split over disks");
        // Added in 64 bits, so the sum cannot wrap. A directory at 400 with 78 bytes must be
        // followed by an end record at 478. This also keeps DirectorySize below the file's size,
        // which bounds the buffer ReadCentralDirectory allocates from it.
        if (static_cast<std::uint64_t>(end.DirectoryOffset) + end.DirectorySize != end.Position)
            Refuse("the central directory is not where the end record says");
        return end;
    }
    Refuse("no end record at the end of the file");
}

// Takes the fields in their stored order, so each Skip matters to all that follows. It leaves the
// reader at the next record, which is how the caller's loop moves on and learns each record's
// length.
ZipEntry ReadCentralRecord(RecordReader& in)
{
    if (in.U32() != kCentralHeaderSignature)
        Refuse("a central record without its signature");
    ZipEntry entry;
    in.Skip(2);  // made by
    in.Skip(2);  // needed to extract
    entry.Flags = in.U16();
    entry.Method = in.U16();
    DosTime dos;
    dos.Time = in.U16();
    dos.Date = in.U16();
    entry.Crc32 = in.U32();
    entry.CompressedSize = in.U32();
    entry.Size = in.U32();
    std::uint16_t nameSize = in.U16();
    std::uint16_t extraSize = in.U16();
    std::uint16_t commentSize = in.U16();
    in.Skip(2);  // disk
    in.Skip(2);  // internal attributes
    entry.Attributes = in.U32() & 0xff;
    entry.HeaderOffset = in.U32();
    entry.Name = in.Bytes(nameSize);
    std::string extra = in.Bytes(extraSize);
    in.Skip(commentSize);
    // A NUL would end the name early in calls that take C strings, so they would see another name
    // than the one stored.
    if (entry.Name.empty() || entry.Name.find('\0') != std::string::npos)
        Refuse("an entry without a proper name");
    ExtraFields fields = ReadExtraFields(extra);
    // Only marked here, not refused: the other entries stay readable, and Unreadable reports this
    // one.
    entry.Zip64 = fields.Zip64 || entry.CompressedSize == 0xffffffff || entry.Size == 0xffffffff ||
                  entry.HeaderOffset == 0xffffffff;
    // The time from the extra fields wins, as DOS time counts in steps of two seconds. When
    // neither gives a time, LastWrite stays zero.
    if (fields.LastWrite)
        entry.LastWrite = *fields.LastWrite;
    else if (auto time = FromDosTime(dos))
        entry.LastWrite = *time;
    return entry;
}

// Reads the local header of `entry` and checks it against the central
// record; sets the entry's data offset and returns where its data (and
// data descriptor) end.
std::uint64_t CheckLocalHeader(DiskFile& file, ZipEntry& entry, std::uint64_t directoryOffset)
{
    // HeaderOffset came from a 32-bit field and is held in 64 bits, so this sum cannot wrap.
    if (entry.HeaderOffset + kLocalHeaderSize > directoryOffset)
        Refuse("a local header past the entries");
    char fixed[kLocalHeaderSize];
    file.ReadAt(entry.HeaderOffset, fixed, sizeof fixed);
    RecordReader in(fixed, sizeof fixed, "a local header");
    if (in.U32() != kLocalHeaderSignature)
        Refuse("a local header without its signature");
    in.Skip(2);
    std::uint16_t flags = in.U16();
    std::uint16_t method = in.U16();
    in.Skip(4);  // time, date
    std::uint32_t crc = in.U32();
    std::uint32_t compressedSize = in.U32();
    std::uint32_t size = in.U32();
    std::uint16_t nameSize = in.U16();
    std::uint16_t extraSize = in.U16();
    // Only the flags that change how the data is read have to agree; the two headers may differ in
    // the other bits.
    constexpr std::uint16_t kCompared = kFlagEncrypted | kFlagDataDescriptor | kFlagStrongEncryption;
    if (method != entry.Method || (flags & kCompared) != (entry.Flags & kCompared))
        Refuse("a local header that disagrees with its central record");
    bool descriptor = (flags & kFlagDataDescriptor) != 0;
    // With a data descriptor the CRC and sizes follow the data, so they are compared there and not
    // here.
    if (!descriptor && (crc != entry.Crc32 || compressedSize != entry.CompressedSize || size != entry.Size))
        Refuse("a local header that disagrees with its central record");
    std::uint64_t nameAt = entry.HeaderOffset + kLocalHeaderSize;
    if (nameAt + nameSize + extraSize > directoryOffset)
        Refuse("a local header past the entries");
    if (nameSize != entry.Name.size())
        Refuse("a local header that disagrees with its central record");
    std::string name(nameSize, '\0');
    file.ReadAt(nameAt, name.data(), nameSize);
    if (name != entry.Name)
        Refuse("a local header that disagrees with its central record");
    // Uses the local header's own extra size, which may differ from the central record's. The data
    // offset can therefore not be worked out from the directory alone.
    entry.DataOffset = nameAt + nameSize + extraSize;
    std::uint64_t end = entry.DataOffset + entry.CompressedSize;
    if (end > directoryOffset)
        Refuse("entry data past the entries");
    if (!descriptor)
        return end;
    // The data descriptor: CRC and sizes, after an optional signature.
    char tail[16] = {};
    // A descriptor takes 16 bytes with its signature and 12 without; the read stops at the
    // directory if fewer are left.
    std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof tail, directoryOffset - end));
    file.ReadAt(end, tail, available);
    RecordReader after(tail, available, "a data descriptor");
    std::uint32_t first = after.U32();
    // A CRC can happen to equal the signature. With just 12 bytes before the directory there is no
    // room for a signature, so the first word is taken as the CRC.
    if (first == kDataDescriptorSignature && available >= 16) {
        first = after.U32();
        // The order matters: || works from left to right, so the compressed size is read before
        // the size.
        if (first != entry.Crc32 || after.U32() != entry.CompressedSize || after.U32() != entry.Size)
            Refuse("a data descriptor that disagrees with its central record");
        return end + 16;
    }
    if (first != entry.Crc32 || after.U32() != entry.CompressedSize || after.U32() != entry.Size)
        Refuse("a data descriptor that disagrees with its central record");
    return end + 12;
}

// z_stream for raw deflate data, ended when it goes.
class Inflater {
public:
    Inflater()
    {
        // Negative window bits tell zlib to expect bare deflate data without a zlib header or
        // checksum, which is how zip stores it.
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            Refuse("no memory to inflate");
    }
    ~Inflater() { inflateEnd(&stream_); }
    // zlib's inner state belongs to this one z_stream; a copy would end it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream* operator->() { return &stream_; }
    z_stream* get() { return &stream_; }

private:
    z_stream stream_{};
};

}  // namespace

CentralDirectory ReadCentralDirectory(DiskFile& file)
{
    EndRecord end = FindEndRecord(file);
    std::vector<char> records(end.DirectorySize);
    file.ReadAt(end.DirectoryOffset, records.data(), records.size());
    RecordReader in(records.data(), records.size(), "the central directory");
    CentralDirectory directory;
    directory.Offset = end.DirectoryOffset;
    for (std::uint32_t i = 0; i < end.Count; ++i) {
        std::size_t start = in.Position();
        directory.Entries.push_back(ReadCentralRecord(in));
        // Kept as raw bytes, so the fields the parser skips, such as the comment, are not lost.
        directory.Records.emplace_back(records.data() + start, in.Position() - start);
    }
    if (in.Remaining() != 0)
        Refuse("the central directory holds more than its count of records");

    struct Span {
        std::uint64_t Start, End;
    };
    std::vector<Span> spans;
    for (ZipEntry& entry : directory.Entries) {
        // Its offset and sizes may be mere markers, so nothing is read through them. DataOffset
        // stays 0, and ReadEntryData turns the entry away before using it.
        if (entry.Zip64)
            continue;
        spans.push_back({entry.HeaderOffset, CheckLocalHeader(file, entry, directory.Offset)});
    }
    // Once sorted by start, only neighbours need comparing. Spans 0-100 and 100-250 may touch, as
    // End is exclusive; 0-100 and 90-250 are refused. Gaps are allowed.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.Start < b.Start; });
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].Start < spans[i - 1].End)
            Refuse("entries that overlap");
    return directory;
}

void ReadEntryData(DiskFile& file, const ZipEntry& entry, const DataSink& sink)
{
    if (std::string why = entry.Unreadable(); !why.empty())
        Refuse(why);
    if (entry.DataOffset + entry.CompressedSize > file.Size())
        Refuse("entry data past the end of the file");
    std::vector<char> input(kChunk);
    std::uint64_t at = entry.DataOffset;
    std::uint32_t left = entry.CompressedSize;
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t produced = 0;
    // Both methods pass their output through here. The size is checked before the sink is called,
    // so the sink gets at most entry.Size bytes, whatever the data inflates to.
    auto deliver = [&](const char* data, std::size_t size) {
        produced += size;
        if (produced > entry.Size)
            Refuse("entry data longer than its size");
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
        sink(data, size);
    };

    if (entry.Method == kStored) {
        if (entry.CompressedSize != entry.Size)
            Refuse("a stored entry whose two sizes differ");
        while (left > 0) {
            // 150000 stored bytes go out as 65536, 65536 and 18928.
            std::size_t n = std::min<std::size_t>(left, kChunk);
            file.ReadAt(at, input.data(), n);
            at += n;
            left -= static_cast<std::uint32_t>(n);
            deliver(input.data(), n);
        }
    } else {
        Inflater inflater;
        std::vector<char> output(kChunk);
        for (;;) {
            // Refilled only once zlib has used all of the input, because the read overwrites the
            // buffer.
            if (inflater->avail_in == 0 && left > 0) {
                std::size_t n = std::min<std::size_t>(left, kChunk);
                file.ReadAt(at, input.data(), n);
                at += n;
                left -= static_cast<std::uint32_t>(n);
                inflater->next_in = reinterpret_cast<Bytef*>(input.data());
                inflater->avail_in = static_cast<uInt>(n);
            }
            uInt inBefore = inflater->avail_in;
            inflater->next_out = reinterpret_cast<Bytef*>(output.data());
            inflater->avail_out = static_cast<uInt>(output.size());
            int result = inflate(inflater.get(), Z_NO_FLUSH);
            std::size_t out = output.size() - inflater->avail_out;
            // Delivered before the result is looked at, since the call that ends the stream can
            // also return its last bytes.
            if (out > 0)
                deliver(output.data(), out);
            if (result == Z_STREAM_END)
                break;
            // The output buffer is empty at each call, so no progress means that the input has run
            // out.
            if (result == Z_BUF_ERROR)
                Refuse("entry data that ends before its deflate stream");
            if (result != Z_OK)
                Refuse("entry data that does not inflate");
            if (out == 0 && inflater->avail_in == inBefore && left == 0)
                Refuse("entry data that ends before its deflate stream");
        }
        // Bytes left in the buffer or in the file mean that the compressed size covers more than
        // the stream.
        if (inflater->avail_in != 0 || left != 0)
            Refuse("entry data that goes on past its deflate stream");
    }
    if (produced != entry.Size)
        Refuse("entry data shorter than its size");
    if (crc != entry.Crc32)
        Refuse("entry data whose CRC differs from its record");
}

}  // namespace zip
