#include "tools/Shredder.h"

#include <windows.h>
#include <ntsecapi.h>

#include <algorithm>
#include <vector>

#include "foundation/ListedFile.h"

namespace tools {
namespace {

constexpr DWORD kBlock = 1 << 20;

enum class Fill { Zeros, Random };

std::vector<Fill> PassesOf(int method)
{
    switch (method) {
    case kShredZeros:
        return {Fill::Zeros};
    case kShredRandom:
        return {Fill::Random};
    case kShredZerosThenRandom:
        return {Fill::Zeros, Fill::Random};
    default:
        return {};
    }
}

bool FillBlock(std::vector<unsigned char>& block, DWORD size, Fill fill)
{
    if (fill == Fill::Zeros) {
        std::fill_n(block.begin(), size, 0);
        return true;
    }
    return RtlGenRandom(block.data(), size) != FALSE;
}

bool Seek(HANDLE file, LONGLONG offset)
{
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

// Writes one pass over the whole file, each block read back and compared
// before the next is written. 0 or the error code.
DWORD OverwritePass(HANDLE file, LONGLONG size, Fill fill)
{
    std::vector<unsigned char> block(kBlock), check(kBlock);
    for (LONGLONG at = 0; at < size; at += kBlock) {
        DWORD length = static_cast<DWORD>(std::min<LONGLONG>(kBlock, size - at));
        if (!FillBlock(block, length, fill))
            return ERROR_GEN_FAILURE;
        DWORD done = 0;
        if (!Seek(file, at) || !WriteFile(file, block.data(), length, &done, nullptr) || done != length)
            return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        if (!Seek(file, at) || !ReadFile(file, check.data(), length, &done, nullptr) || done != length)
            return GetLastError() ? GetLastError() : ERROR_READ_FAULT;
        if (!std::equal(block.begin(), block.begin() + length, check.begin()))
            return ERROR_CRC;
    }
    return FlushFileBuffers(file) ? 0 : GetLastError();
}

// Gives the open file the attributes `attributes`; false when it cannot.
bool SetAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Overwrites, cuts and deletes the file `listed`, all through the one
// handle it is opened again for writing by; 0 or the error code. It is not
// renamed first: under Wine a rename by handle renames whatever the path
// names then (foundation/ListedFile.h). Its delete fails (ERROR_ACCESS_DENIED)
// when it is no longer where it was listed: a folder on its path swapped
// since keeps Wine from unlinking it, and it stays, cut to nothing.
DWORD Destroy(const foundation::ListedFile& listed, const std::vector<Fill>& passes, const PassHook& afterPass)
{
    foundation::ListedFile file = listed.Reopen(GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                                FILE_FLAG_WRITE_THROUGH);
    if (!file.Listed())
        return file.Error();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Handle(), &size))
        return GetLastError();
    for (size_t i = 0; i < passes.size(); ++i) {
        if (DWORD error = OverwritePass(file.Handle(), size.QuadPart, passes[i]))
            return error;
        if (afterPass)
            afterPass(static_cast<int>(i) + 1);
    }
    if (!Seek(file.Handle(), 0) || !SetEndOfFile(file.Handle()))
        return GetLastError();
    if (!file.Delete())
        return file.Error();
    return 0;
}

}  // namespace

DWORD ShredFile(const std::string& path, const std::string& listedAt, int method, const PassHook& afterPass)
{
    std::vector<Fill> passes = PassesOf(method);
    if (passes.empty())
        return ERROR_INVALID_PARAMETER;
    // The system drops a path's trailing dots and spaces: "x.txt." would
    // shred "x.txt", which may be another file of the folder.
    if (path.empty() || path.back() == '.' || path.back() == ' ')
        return ERROR_INVALID_NAME;
    // Opened first for its attributes only, so that a read-only file can be
    // made writable through the handle that was checked; nothing is changed
    // on a file that is not where it was listed (a link to a file reads as
    // a plain file: writing to it, or clearing its attribute, reaches its
    // target), nor on a file with another name (its data would go too).
    foundation::ListedFile listed(path, listedAt, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (listed.Elsewhere())
        return ERROR_ACCESS_DENIED;
    if (!listed.Listed())
        return listed.Error();
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(listed.Handle(), &info))
        return GetLastError();
    if (info.nNumberOfLinks > 1 || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return ERROR_ACCESS_DENIED;
    const DWORD attributes = info.dwFileAttributes;
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly && !SetAttributes(listed.Handle(), attributes & ~FILE_ATTRIBUTE_READONLY))
        return GetLastError();
    DWORD error = Destroy(listed, passes, afterPass);
    if (error && readOnly)
        SetAttributes(listed.Handle(), attributes);
    return error;
}

int __stdcall StartShredder(const char* path, int method)
{
    const std::string file = path ? path : "";
    return static_cast<int>(ShredFile(file, foundation::FilePlace(file), method));
}

}  // namespace tools
