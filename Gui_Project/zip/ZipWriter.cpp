/*
 * Queues files and writes them as entries into a new or existing zip archive. AddFile checks and
 * queues; Archive then reads the directory of an existing archive into memory, has WriteEntry put
 * each file where the last good entry ended, and writes all the central records and the end record
 * behind them. A file that cannot be archived is left out and the rest go on; the reasons are
 * gathered and raised once the archive is complete.
 */
#include "zip/ZipWriter.h"

#include <windows.h>
#include <zlib.h>

#include <optional>
#include <set>
#include <utility>

#include "foundation/Error.h"
#include "zip/ZipCentralDirectory.h"
#include "zip/ZipDiskFile.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipRecords.h"

namespace zip {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Entries end below this, so that the central directory (at most 65,535
// records) still starts and ends within 32 bits.
constexpr std::uint64_t kLastEntryEnd = 0xf0000000;

// z_stream for raw deflate data, ended when it goes.
class Deflater {
public:
    // Negative window bits give raw deflate data, without zlib's header and checksum, as zip
    // entries hold it. When the constructor raises, the destructor does not run, so deflateEnd
    // never meets a stream that was not set up.
    Deflater()
    {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            foundation::Raise(7, "Out of memory");
    }
    ~Deflater() { deflateEnd(&stream_); }
    // zlib's state points back to its z_stream, so a copy would be unusable and the same state
    // would be ended twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream* operator->() { return &stream_; }
    z_stream* get() { return &stream_; }

private:
    z_stream stream_{};
};

// What a new entry's local header and central record are both made from. Name and Extra must not
// change once the first header is written, as their lengths decide where the data starts.
struct NewEntry {
    std::string Name;
    std::string Extra;
    DosTime Dos;
    DWORD Attributes = 0;
    std::uint16_t Method = kDeflated;
    std::uint32_t Crc = 0;
    std::uint32_t CompressedSize = 0;
    std::uint32_t Size = 0;
    std::uint64_t Offset = 0;

    std::uint16_t Needed() const { return Method == kStored ? kNeededStored : kNeededDeflated; }
};

// The fields the local header and the central record share, from the
// version needed to the extra field's length, in the order both hold them.
void SharedFields(RecordWriter& out, const NewEntry& entry)
{
    out.U16(entry.Needed());
    // No data descriptor is announced, so the local header itself must hold the final CRC and
    // sizes; WriteEntry writes it a second time for that.
    out.U16(0);  // flags
    out.U16(entry.Method);
    out.U16(entry.Dos.Time);
    out.U16(entry.Dos.Date);
    out.U32(entry.Crc);
    out.U32(entry.CompressedSize);
    out.U32(entry.Size);
    out.U16(static_cast<std::uint32_t>(entry.Name.size()));
    out.U16(static_cast<std::uint32_t>(entry.Extra.size()));
}

std::string LocalHeader(const NewEntry& entry)
{
    std::string header;
    RecordWriter out(header);
    out.U32(kLocalHeaderSignature);
    SharedFields(out, entry);
    out.Bytes(entry.Name);
    out.Bytes(entry.Extra);
    return header;
}

std::string CentralRecord(const NewEntry& entry)
{
    std::string record;
    RecordWriter out(record);
    out.U32(kCentralHeaderSignature);
    out.U16(kMadeByDos20);
    SharedFields(out, entry);
    out.U16(0);  // comment
    out.U16(0);  // disk
    out.U16(0);  // internal attributes
    out.U32(entry.Attributes);
    out.U32(static_cast<std::uint32_t>(entry.Offset));
    out.Bytes(entry.Name);
    out.Bytes(entry.Extra);
    return record;
}

// The count goes in twice, for this disk and for the whole archive. Its field is 16 bits wide,
// hence the 0xffff limit in Archive.
std::string EndRecord(std::size_t count, std::size_t directorySize, std::uint64_t directoryOffset)
{
    std::string record;
    RecordWriter out(record);
    out.U32(kEndRecordSignature);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<std::uint32_t>(count));
    out.U16(static_cast<std::uint32_t>(count));
    out.U32(static_cast<std::uint32_t>(directorySize));
    out.U32(static_cast<std::uint32_t>(directoryOffset));
    out.U16(0);
    return record;
}

[[noreturn]] void TooLarge()
{
    foundation::Raise(75, "Path/File access error: too large for an archive without ZIP64");
}

// Deflates the file into the archive at `at`; returns the compressed size
// and sets the entry's size and CRC.
std::uint64_t DeflateInto(DiskFile& archive, std::uint64_t at, DiskFile& source, NewEntry& entry)
{
    Deflater deflater;
    std::vector<char> input(kChunk), output(kChunk);
    std::uint64_t size = 0, compressed = 0;
    uLong crc = crc32(0, nullptr, 0);
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        std::size_t n = source.ReadOn(input.data(), input.size());
        size += n;
        if (size > kLargest32)
            TooLarge();
        crc = crc32(crc, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(n));
        // The end shows only as a read of 0 bytes, so the last round brings no input and lets zlib
        // put out what it still holds.
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        deflater->next_in = reinterpret_cast<Bytef*>(input.data());
        deflater->avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that more is waiting, so deflate runs again until it
        // leaves room. Filling the buffer exactly costs one more round, which may give m = 0.
        do {
            deflater->next_out = reinterpret_cast<Bytef*>(output.data());
            deflater->avail_out = static_cast<uInt>(output.size());
            deflate(deflater.get(), flush);
            std::size_t m = output.size() - deflater->avail_out;
            if (at + compressed + m > kLastEntryEnd)
                TooLarge();
            archive.WriteAt(at + compressed, output.data(), m);
            compressed += m;
        } while (deflater->avail_out == 0);
    }
    entry.Size = static_cast<std::uint32_t>(size);
    entry.Crc = crc;
    return compressed;
}

// Copies the file into the archive at `at` as it is; it must still be the
// data the entry's size and CRC were taken from.
void StoreInto(DiskFile& archive, std::uint64_t at, DiskFile& source, const NewEntry& entry)
{
    if (at + entry.Size > kLastEntryEnd)
        TooLarge();
    source.Seek(0);
    std::vector<char> buffer(kChunk);
    std::uint64_t copied = 0;
    uLong crc = crc32(0, nullptr, 0);
    while (std::size_t n = source.ReadOn(buffer.data(), buffer.size())) {
        // Tested before writing, so a file that has grown never gets past the range checked above.
        if (copied + n > entry.Size)
            foundation::Raise(75, "Path/File access error: the file changed while it was archived");
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
        archive.WriteAt(at + copied, buffer.data(), n);
        copied += n;
    }
    if (copied != entry.Size || crc != entry.Crc)
        foundation::Raise(75, "Path/File access error: the file changed while it was archived");
}

// What GetFileAttributesExA gives, read through the open file.
bool AttributesOf(HANDLE file, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return false;
    data = {info.dwFileAttributes, info.ftCreationTime, info.ftLastAccessTime, info.ftLastWriteTime,
            info.nFileSizeHigh, info.nFileSizeLow};
    return true;
}

// Writes the file (by its path, or through `opened` when given) as an entry
// at entry.Offset: deflated, or stored when deflating does not make it
// smaller. Returns where the entry ends.
std::uint64_t WriteEntry(DiskFile& archive, const std::string& path, HANDLE opened, NewEntry& entry)
{
    WIN32_FILE_ATTRIBUTE_DATA info;
    // Through a handle, the attributes and times come from the very file the data is read from,
    // whatever the path leads to by now.
    if (!(opened ? AttributesOf(opened, info) : GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)))
        foundation::RaiseLastError(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        foundation::Raise(75, "Path/File access error: a folder, not a file");
    auto source = opened ? DiskFile::Through(opened) : DiskFile::OpenForReading(path);
    entry.Attributes = info.dwFileAttributes & kKeptAttributes;
    entry.Dos = ToDosTime(info.ftLastWriteTime);
    entry.Extra = TimeExtraFields(info.ftLastWriteTime, info.ftLastAccessTime, info.ftCreationTime);
    // Holds the place: CRC and sizes are still 0, but the length is final, as those fields have a
    // fixed width and Extra is already set. The header written at the end covers this one exactly.
    std::string header = LocalHeader(entry);
    std::uint64_t dataAt = entry.Offset + header.size();
    archive.WriteAt(entry.Offset, header.data(), header.size());

    std::uint64_t compressed = DeflateInto(archive, dataAt, source, entry);
    // An empty file deflates to 2 bytes, and 2 >= 0 stores it. A 100-byte file that deflates to
    // 105 is stored over the same place; the 5 bytes left behind are overwritten by what follows
    // or cut off by EndAt.
    if (compressed >= entry.Size) {
        StoreInto(archive, dataAt, source, entry);
        entry.Method = kStored;
        entry.CompressedSize = entry.Size;
    } else {
        entry.Method = kDeflated;
        entry.CompressedSize = static_cast<std::uint32_t>(compressed);
    }
    header = LocalHeader(entry);
    archive.WriteAt(entry.Offset, header.data(), header.size());
    return dataAt + entry.CompressedSize;
}

}  // namespace

// Checks the path at once, so a bad one raises here and is not queued. The two lists grow
// together, as Archive pairs them by index. A handle given must stay open until Archive has run.
void ZipWriter::AddFile(const std::string& fullPath, HANDLE opened)
{
    std::string why;
    if (EntryNameForPath(fullPath, &why).empty())
        foundation::Raise(52, "Bad file name or number: " + fullPath + " (" + why + ")");
    files_.push_back(fullPath);
    opened_.push_back(opened);
}

void ZipWriter::Archive()
{
    // The queue is emptied before the steps that can raise, so a later call does not take the same
    // files again.
    std::vector<std::string> files = std::exchange(files_, {});
    std::vector<HANDLE> opened = std::exchange(opened_, {});
    std::optional<DiskFile> archive;
    CentralDirectory directory;
    if (GetFileAttributesA(archivePath_.c_str()) != INVALID_FILE_ATTRIBUTES) {
        archive.emplace(DiskFile::OpenForUpdate(archivePath_));
        directory = ReadCentralDirectory(*archive);
    } else {
        archive.emplace(DiskFile::CreateNew(archivePath_));
    }
    std::set<std::string> names;
    for (const ZipEntry& entry : directory.Entries)
        names.insert(UpperName(entry.Name));

    std::vector<std::string>& records = directory.Records;
    // New entries start where the old directory did and write over it; its records stay in
    // `records` and go back behind the new entries.
    std::uint64_t end = directory.Offset;
    std::string leftOut;
    auto leaveOut = [&](const std::string& path, const std::string& reason) {
        leftOut += (leftOut.empty() ? "" : "; ") + path + " (" + reason + ")";
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i];
        NewEntry entry;
        entry.Name = EntryNameForPath(path);
        entry.Offset = end;
        if (records.size() >= 0xffff) {
            leaveOut(path, "the archive holds as many entries as it can");
        } else if (names.count(UpperName(entry.Name))) {
            leaveOut(path, "an entry of that name is already in the archive");
        } else {
            try {
                // `end` moves only when WriteEntry returns. After a failure the next entry, or the
                // tail, starts at the same offset, over the part already written.
                end = WriteEntry(*archive, path, opened[i], entry);
                records.push_back(CentralRecord(entry));
                names.insert(UpperName(entry.Name));
            } catch (...) {
                leaveOut(path, foundation::CurrentError().Description());
            }
        }
        if (AfterEachFile)
            AfterEachFile();
    }

    std::string tail;
    for (const std::string& record : records)
        tail += record;
    // tail.size() is taken before the end record is appended, so it is the directory's size alone.
    tail += EndRecord(records.size(), tail.size(), end);
    archive->WriteAt(end, tail.data(), tail.size());
    // Cuts off what may lie past the new end, such as the data of a large file that failed
    // halfway.
    archive->EndAt(end + tail.size());
    archive->Flush();
    // Closed before the raise and before Finished, so the archive is complete and no longer held
    // open here when the caller learns the result.
    archive.reset();
    if (!leftOut.empty())
        foundation::Raise(75, "Path/File access error: not archived: " + leftOut);
    if (Finished)
        Finished();
}

}  // namespace zip
