#include "foundation/FolderLinks.h"

#include "foundation/ExactText.h"
#include "foundation/Handles.h"
#include "foundation/LongPath.h"

namespace foundation {
namespace {

// The final path of the open file as a plain DOS path ("\\?\C:\x" gives
// "C:\x", "\\?\UNC\server\share\x" gives "\\server\share\x"); empty on
// failure. It is read wide: the ANSI call gives a name the code page lacks
// by its best fit, so that a link "Log.txt" to "Łog.txt" beside it would
// read as the file itself. A final path the code page cannot hold exactly is
// no path the program holds: empty, with ERROR_NO_UNICODE_TRANSLATION.
std::string FinalPath(HANDLE file)
{
    std::wstring wide(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, wide.data(), static_cast<DWORD>(wide.size()), 0);
    if (length >= wide.size()) {
        wide.assign(length + 1, L'\0');
        length = ::GetFinalPathNameByHandleW(file, wide.data(), static_cast<DWORD>(wide.size()), 0);
    }
    if (length == 0 || length >= wide.size())
        return {};
    wide.resize(length);
    std::optional<std::string> exact = ExactAnsi(wide);
    if (!exact) {
        ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return {};
    }
    const std::string& path = *exact;
    if (path.rfind("\\\\?\\UNC\\", 0) == 0)
        return "\\\\" + path.substr(8);
    if (path.rfind("\\\\?\\", 0) == 0)
        return path.substr(4);
    return path;
}

// The final path a plain file at `path` has by its folder's own final path
// and its name. Wine may give a drive's files by another drive that maps the
// same folder (a drive made inside C:'s tree), and a folder link on the path
// by its target; the folder's final path is given the same way, so the two
// still compare. Without a folder to open, the path itself.
std::string FinalPathByFolder(const std::string& path)
{
    std::size_t slash = path.rfind('\\');
    if (path.empty() || slash == std::string::npos || slash + 1 == path.size())
        return path;
    std::string folder = path.substr(0, slash + 1);
    if (folder.size() != 3 || folder[1] != ':')
        folder.pop_back();  // a drive's root keeps its backslash
    FileHandle opened(::CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::string folderFinal = opened ? FinalPath(opened.get()) : std::string();
    if (folderFinal.empty())
        return path;
    if (folderFinal.back() != '\\')
        folderFinal += '\\';
    return folderFinal + path.substr(slash + 1);
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
}

// Whether the file at `path` is where `finalPath` says, by the path itself
// or by its folder's final path.
bool IsAt(const std::string& path, const std::string& finalPath)
{
    return SameNoCase(path, finalPath) || SameNoCase(FinalPathByFolder(path), finalPath);
}

}  // namespace

FileLinkTest TestFileLink(HANDLE file, const std::string& path)
{
    FileLinkTest test;
    std::string finalPath = FinalPath(file);
    if (finalPath.empty()) {
        test.error = ::GetLastError() ? ::GetLastError() : ERROR_INVALID_HANDLE;
        return test;
    }
    // The path as given answers for nearly every plain file (a walk's full,
    // long path); only a path given otherwise is made full and long, which
    // costs a listing per folder on it.
    if (IsAt(path, finalPath) || IsAt(LongFullPath(path), finalPath)) {
        test.kind = FileLinkTest::Kind::Plain;
        return test;
    }
    test.kind = FileLinkTest::Kind::Link;
    test.leadsTo = finalPath;
    return test;
}

FileLinkTest TestFileLink(const std::string& path)
{
    FileHandle file(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        FileLinkTest test;
        test.error = ::GetLastError();
        return test;
    }
    return TestFileLink(file.get(), path);
}

}  // namespace foundation
