#include "tools/Shredder.h"

#include <windows.h>
#include <ntsecapi.h>

#include <algorithm>
#include <vector>

#include "foundation/FolderLinks.h"
#include "foundation/Handles.h"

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

std::string RandomNameBeside(const std::string& path)
{
    unsigned char bytes[8] = {};
    RtlGenRandom(bytes, sizeof bytes);
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (unsigned char b : bytes) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    size_t slash = path.rfind('\\');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

// Overwrites, cuts, renames and deletes; 0 or the error code. `current`
// follows the file's name (it changes with the rename).
DWORD Destroy(const std::string& path, int method, const PassHook& afterPass, std::string& current)
{
    std::vector<Fill> passes = PassesOf(method);
    if (passes.empty())
        return ERROR_INVALID_PARAMETER;
    {
        foundation::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH | FILE_FLAG_OPEN_REPARSE_POINT,
                                                nullptr));
        if (!file)
            return GetLastError();
        // Tested again through the handle written to: the path may have
        // changed since ShredFile looked.
        if (!foundation::TestFileLink(file.get(), path).Plain())
            return ERROR_ACCESS_DENIED;
        LARGE_INTEGER size;
        if (!GetFileSizeEx(file.get(), &size))
            return GetLastError();
        for (size_t i = 0; i < passes.size(); ++i) {
            if (DWORD error = OverwritePass(file.get(), size.QuadPart, passes[i]))
                return error;
            if (afterPass)
                afterPass(static_cast<int>(i) + 1);
        }
        if (!Seek(file.get(), 0) || !SetEndOfFile(file.get()))
            return GetLastError();
    }
    std::string renamed = RandomNameBeside(path);
    if (!MoveFileA(path.c_str(), renamed.c_str()))
        return GetLastError();
    current = renamed;
    if (!DeleteFileA(renamed.c_str()))
        return GetLastError();
    return 0;
}

}  // namespace

DWORD ShredFile(const std::string& path, int method, const PassHook& afterPass)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return ERROR_ACCESS_DENIED;
    // The system drops a path's trailing dots and spaces: "x.txt." would
    // shred "x.txt", which may be another file of the folder.
    if (path.back() == '.' || path.back() == ' ')
        return ERROR_INVALID_NAME;
    // A link to a file reads as a plain file: it is neither opened for
    // writing nor has its attributes changed (both would reach its target).
    foundation::FileLinkTest link = foundation::TestFileLink(path);
    if (!link.Plain())
        return link.Link() ? ERROR_ACCESS_DENIED : link.error;
    bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly && !SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
        return GetLastError();
    std::string current = path;
    DWORD error = Destroy(path, method, afterPass, current);
    if (error && readOnly)
        SetFileAttributesA(current.c_str(), attributes);
    return error;
}

int __stdcall StartShredder(const char* path, int method)
{
    return static_cast<int>(ShredFile(path ? path : "", method));
}

}  // namespace tools
