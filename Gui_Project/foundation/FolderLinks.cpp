#include "foundation/FolderLinks.h"

#include "foundation/Handles.h"

namespace foundation {
namespace {

// The final path of the open file as a plain DOS path ("\\?\C:\x" gives
// "C:\x", "\\?\UNC\server\share\x" gives "\\server\share\x"); empty on
// failure.
std::string FinalPath(HANDLE file)
{
    std::string path(MAX_PATH, '\0');
    DWORD length = ::GetFinalPathNameByHandleA(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.assign(length + 1, '\0');
        length = ::GetFinalPathNameByHandleA(file, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    if (path.rfind("\\\\?\\UNC\\", 0) == 0)
        return "\\\\" + path.substr(8);
    if (path.rfind("\\\\?\\", 0) == 0)
        return path.substr(4);
    return path;
}

// `path` as full and long as the system makes it; empty on failure.
std::string HeldPath(const std::string& path)
{
    DWORD size = ::GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::string full(size, '\0');
    DWORD length = ::GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return {};
    full.resize(length);
    // Only a short (8.3) name made by the system holds a "~"; looking up the
    // long form costs a listing per folder of the path.
    if (full.find('~') == std::string::npos)
        return full;
    size = ::GetLongPathNameA(full.c_str(), nullptr, 0);
    if (size == 0)
        return full;
    std::string longPath(size, '\0');
    length = ::GetLongPathNameA(full.c_str(), longPath.data(), size);
    if (length == 0 || length >= size)
        return full;
    longPath.resize(length);
    return longPath;
}

// The final path a plain file at `held` (a full, long path) has by its
// folder's own final path and its name. Wine may give a drive's files by
// another drive that maps the same folder (a drive made inside C:'s tree),
// and a folder link on the path by its target; the folder's final path is
// given the same way, so the two still compare. Without a folder to open,
// the held path itself.
std::string FinalPathByFolder(const std::string& held)
{
    std::size_t slash = held.rfind('\\');
    if (held.empty() || slash == std::string::npos || slash + 1 == held.size())
        return held;
    std::string folder = held.substr(0, slash + 1);
    if (folder.size() > 3 || folder[1] != ':')
        folder.pop_back();  // a drive's root keeps its backslash
    FileHandle opened(::CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::string folderFinal = opened ? FinalPath(opened.get()) : std::string();
    if (folderFinal.empty())
        return held;
    if (folderFinal.back() != '\\')
        folderFinal += '\\';
    return folderFinal + held.substr(slash + 1);
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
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
    // The held path itself answers for nearly every plain file; its folder
    // is asked only when it does not.
    std::string held = HeldPath(path);
    if (SameNoCase(held, finalPath) || SameNoCase(FinalPathByFolder(held), finalPath)) {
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
