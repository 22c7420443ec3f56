/*
 * Wraps a Win32 file handle so that transfers either complete or raise an error. The static
 * functions differ in access and sharing; the members share the handle's one file position.
 * ReadAt, WriteAt and EndAt move it first, while ReadOn continues from where the last call left
 * it, so mixing them changes what ReadOn returns.
 */
#include "zip/ZipDiskFile.h"

#include <algorithm>

#include "foundation/Error.h"

namespace zip {
namespace {

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    HANDLE handle = CreateFileA(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Fetched at once, before another system call can replace it.
        DWORD code = GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
            foundation::Raise(58, "File already exists");
        foundation::RaiseLastError(code);
    }
    return handle;
}

// ReadFile and WriteFile take at most a DWORD at a time.
constexpr std::size_t kLargestTransfer = 1u << 30;

}  // namespace

DiskFile DiskFile::OpenForReading(const std::string& path)
{
    return DiskFile(Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN));
}

DiskFile DiskFile::Through(HANDLE opened)
{
    HANDLE handle = nullptr;
    // The duplicate is closed on its own and the caller's handle stays open. Both share one file
    // position, however, so the Seek below and later reads move the caller's too.
    if (!DuplicateHandle(GetCurrentProcess(), opened, GetCurrentProcess(), &handle, 0, FALSE, DUPLICATE_SAME_ACCESS))
        foundation::RaiseLastError(GetLastError());
    DiskFile file(handle);
    file.Seek(0);
    return file;
}

DiskFile DiskFile::CreateNew(const std::string& path)
{
    // Share mode 0: no one else can open the file until this handle is closed.
    return DiskFile(Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
}

DiskFile DiskFile::OpenForUpdate(const std::string& path)
{
    return DiskFile(Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0));
}

std::uint64_t DiskFile::Size() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_.get(), &size))
        foundation::RaiseLastError(GetLastError());
    return static_cast<std::uint64_t>(size.QuadPart);
}

void DiskFile::Seek(std::uint64_t offset)
{
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(handle_.get(), to, nullptr, FILE_BEGIN))
        foundation::RaiseLastError(GetLastError());
}

// Makes a single ReadFile call, so it may return less than asked for, at most 1 GiB; callers have
// to loop.
std::size_t DiskFile::ReadOn(void* buffer, std::size_t size)
{
    DWORD read = 0;
    if (!ReadFile(handle_.get(), buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)), &read, nullptr))
        foundation::RaiseLastError(GetLastError());
    return read;
}

void DiskFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size)
{
    Seek(offset);
    auto* at = static_cast<char*>(buffer);
    // Asking for 3 GiB takes at least three rounds; a size of 0 only moves the position.
    while (size > 0) {
        std::size_t read = ReadOn(at, size);
        if (read == 0)
            foundation::Raise(62, "Input past end of file");
        at += read;
        size -= read;
    }
}

void DiskFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    Seek(offset);
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_.get(), at, static_cast<DWORD>(std::min(size, kLargestTransfer)), &written, nullptr))
            foundation::RaiseLastError(GetLastError());
        // Without this, a write that succeeds with no bytes would repeat for ever.
        if (written == 0)
            foundation::Raise(61, "Disk full");
        at += written;
        size -= written;
    }
}

void DiskFile::EndAt(std::uint64_t offset)
{
    Seek(offset);
    // SetEndOfFile cuts or extends at the current position, hence the Seek before it.
    if (!SetEndOfFile(handle_.get()))
        foundation::RaiseLastError(GetLastError());
}

void DiskFile::Flush()
{
    if (!FlushFileBuffers(handle_.get()))
        foundation::RaiseLastError(GetLastError());
}

}  // namespace zip
