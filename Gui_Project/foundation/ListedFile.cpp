#include "foundation/ListedFile.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "foundation/ExactText.h"
#include "foundation/LongPath.h"

namespace foundation {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The final path of the open file or folder as a plain path ("\\?\C:\x"
// gives "C:\x", "\\?\UNC\server\share\x" gives "\\server\share\x"); empty
// on failure, with the error set.
std::wstring FinalPath(HANDLE file)
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.assign(length + 1, L'\0');
        length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    if (length == 0 || length >= path.size())
        return {};
    path.resize(length);
    if (StartsWith(path, kLongUncPrefix))
        return L"\\\\" + path.substr(std::size(kLongUncPrefix) - 1);
    if (StartsWith(path, kLongPrefix))
        return path.substr(std::size(kLongPrefix) - 1);
    return path;
}

// The name the native calls take for the full form of `path`: "\??\C:\x",
// "\??\UNC\server\share\x".
std::wstring NativePath(const std::string& path)
{
    std::wstring wide = WideText(path);
    DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::wstring full(length, L'\0');
    length = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return {};
    full.resize(length);
    if (StartsWith(full, kLongPrefix))
        return L"\\??\\" + full.substr(std::size(kLongPrefix) - 1);
    if (StartsWith(full, L"\\\\"))
        return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}

bool SameOrdinalNoCase(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Whether no folder on `path` past its first `startLength` characters is a
// link or junction (or cannot be looked at).
bool NoLinkBelow(const std::string& path, std::size_t startLength)
{
    for (std::size_t at = path.find('\\', startLength); at != std::string::npos; at = path.find('\\', at + 1)) {
        DWORD attributes = ::GetFileAttributesA(path.substr(0, at).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return false;
    }
    return true;
}

// Sets or clears the delete disposition of the open file: with it set, the
// file goes when its last handle closes.
bool SetDeleteDisposition(HANDLE file, bool deleteIt)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteIt;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Writes the data of `from`, from its start, to `to`.
bool CopyData(HANDLE from, HANDLE to)
{
    if (!::SetFilePointerEx(from, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD read = 0, written = 0;
        if (!::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr))
            return false;
        if (read == 0)
            return true;
        if (!::WriteFile(to, buffer.data(), read, &written, nullptr) || written != read)
            return false;
    }
}

}  // namespace

std::string FinalPathOf(const std::string& path)
{
    FileHandle opened(::CreateFileA(path.c_str(), 0, ListedFile::kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened)
        return {};
    std::optional<std::string> exact = ExactAnsi(FinalPath(opened.get()));
    return exact ? *exact : std::string();
}

std::string OwnFolderPlace(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos || slash + 1 == path.size() || slash + 1 < RootLength(path))
        return {};
    std::string folder = FinalPathOf(path.substr(0, slash + 1));
    if (folder.empty())
        return {};
    if (folder.back() != '\\')
        folder += '\\';
    return folder + path.substr(slash + 1);
}

std::string FilePlace(const std::string& path)
{
    const std::string full = LongFullPath(path);
    std::string place = OwnFolderPlace(full);
    std::string file = FinalPathOf(full);
    if (place.empty() || file.empty())
        return {};
    return SameOrdinalNoCase(WideText(file), WideText(place)) ? file : std::string();
}

std::size_t RootLength(const std::string& path)
{
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\')
        return 3;
    if (path.rfind("\\\\", 0) != 0)
        return 0;
    std::size_t server = path.find('\\', 2);
    std::size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return share == std::string::npos ? 0 : share + 1;
}

std::string WalkStarts::PlaceOf(const std::string& path, std::size_t startLength)
{
    std::size_t root = RootLength(path);
    if (startLength < root)
        startLength = root;
    if (startLength == 0 || startLength > path.size())
        return {};
    std::string start = path.substr(0, startLength);
    auto known = finalPaths_.find(start);
    if (known == finalPaths_.end()) {
        std::string finalPath = FinalPathOf(start);
        if (!finalPath.empty() && finalPath.back() != '\\')
            finalPath += '\\';
        known = finalPaths_.emplace(std::move(start), std::move(finalPath)).first;
    }
    if (known->second.empty())
        return {};
    return known->second + path.substr(startLength);
}

OwnFileDeletion DeleteOwnFile(const std::string& path)
{
    const std::string full = LongFullPath(path);
    ListedFile file(path, full.empty() ? std::string() : OwnFolderPlace(full), DELETE | FILE_READ_ATTRIBUTES,
                    ListedFile::kShareAll, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (file.Elsewhere())
        return OwnFileDeletion::NotAFile;
    DWORD error = file.Error();
    if (file.Listed()) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!::GetFileInformationByHandleEx(file.Handle(), FileAttributeTagInfo, &tag, sizeof tag))
            error = ::GetLastError();
        else if (tag.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            return OwnFileDeletion::NotAFile;
        else if (file.Delete())
            return OwnFileDeletion::Deleted;
        else
            error = file.Error();
    } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return OwnFileDeletion::NotThere;
    }
    file.Close();
    ::SetLastError(error);
    return OwnFileDeletion::Failed;
}

ListedFile::ListedFile(const std::string& path, const std::string& listedAt, DWORD access, DWORD share, DWORD flags)
    : file_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr))
{
    Settle(listedAt);
}

ListedFile::ListedFile(const std::string& path, WalkStarts& starts, std::size_t startLength, DWORD access)
    : file_(::CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr))
{
    Settle(starts.PlaceOf(path, startLength), [&] {
        return NoLinkBelow(path, std::max(startLength, RootLength(path))) ? OwnFolderPlace(path) : std::string();
    });
}

ListedFile ListedFile::CreateNew(const std::string& path, DWORD access, DWORD share)
{
    ListedFile made;
    made.file_.reset(::CreateFileA(path.c_str(), access | DELETE, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (!made.file_) {
        made.error_ = ::GetLastError();
        return made;
    }
    // Set to go when its handle closes, unless it proves to be where `path` says.
    if (!SetDeleteDisposition(made.file_.get(), true)) {
        made.error_ = ::GetLastError();
        made.file_.reset();
        return made;
    }
    made.Settle(LongFullPath(path));
    if (made.Listed() && !SetDeleteDisposition(made.file_.get(), false)) {
        made.error_ = ::GetLastError();
        made.kind_ = Kind::NotOpened;
        made.file_.reset();
    }
    return made;
}

bool ListedFile::StillAt(const std::string& path) const
{
    if (!Listed() || !file_)
        return false;
    std::wstring expected = WideText(LongFullPath(path));
    if (expected.empty() || !SameOrdinalNoCase(FinalPath(file_.get()), expected))
        return false;
    FileHandle there(::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION ours{}, theirs{};
    return there && ::GetFileInformationByHandle(file_.get(), &ours) &&
           ::GetFileInformationByHandle(there.get(), &theirs) &&
           ours.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
           ours.nFileIndexHigh == theirs.nFileIndexHigh && ours.nFileIndexLow == theirs.nFileIndexLow;
}

void ListedFile::Settle(const std::string& listedAt, const std::function<std::string()>& otherPlace)
{
    if (!file_) {
        error_ = ::GetLastError();
        return;
    }
    std::wstring finalPath = FinalPath(file_.get());
    if (finalPath.empty()) {
        error_ = ::GetLastError() ? ::GetLastError() : ERROR_INVALID_HANDLE;
        file_.reset();
        return;
    }
    // A final path without an exact ANSI form is no path the program lists.
    std::optional<std::string> exact = ExactAnsi(finalPath);
    std::wstring expected = WideText(listedAt);
    if (exact && !expected.empty() && SameOrdinalNoCase(finalPath, expected)) {
        kind_ = Kind::Listed;
        return;
    }
    if (exact && otherPlace) {
        expected = WideText(otherPlace());
        if (!expected.empty() && SameOrdinalNoCase(finalPath, expected)) {
            kind_ = Kind::Listed;
            return;
        }
    }
    kind_ = Kind::Elsewhere;
    leadsTo_ = exact ? *exact : std::string();
    file_.reset();
}

ListedFile ListedFile::Reopen(DWORD access, DWORD share, DWORD flags) const
{
    ListedFile again;
    if (!Listed()) {
        again.error_ = ERROR_INVALID_HANDLE;
        return again;
    }
    again.file_.reset(::ReOpenFile(file_.get(), access, share, flags));
    if (!again.file_) {
        again.error_ = ::GetLastError();
        return again;
    }
    // The system may open the file again by the name it was opened by: the
    // new handle must be on the file this one was checked on.
    std::wstring checked = FinalPath(file_.get());
    if (checked.empty() || !SameOrdinalNoCase(FinalPath(again.file_.get()), checked)) {
        again.file_.reset();
        again.kind_ = Kind::Elsewhere;
        again.error_ = ERROR_ACCESS_DENIED;
        return again;
    }
    again.kind_ = Kind::Listed;
    return again;
}

bool ListedFile::Delete()
{
    if (!Listed() || !file_) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    if (!SetDeleteDisposition(file_.get(), true)) {
        error_ = ::GetLastError();
        return false;
    }
    file_.reset();
    return true;
}

bool ListedFile::MoveTo(const std::string& to)
{
    if (!Listed() || !file_) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    std::wstring name = NativePath(to);
    if (name.empty()) {
        error_ = ERROR_INVALID_NAME;
        return false;
    }
    const std::size_t bytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) + bytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(bytes);
    name.copy(rename->FileName, name.size());
    if (::SetFileInformationByHandle(file_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
        return true;
    error_ = ::GetLastError();
    return error_ == ERROR_NOT_SAME_DEVICE && CopyAcross(to);
}

bool ListedFile::CopyAcross(const std::string& to)
{
    FileHandle copy(::CreateFileA(to.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy) {
        error_ = ::GetLastError();
        return false;
    }
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(file_.get(), FileBasicInfo, &basic, sizeof basic) &&
        CopyData(file_.get(), copy.get()) && SetDeleteDisposition(file_.get(), true)) {
        // The attributes last: a read-only copy could not be removed.
        if (::SetFileInformationByHandle(copy.get(), FileBasicInfo, &basic, sizeof basic)) {
            file_ = std::move(copy);  // the file's last handle closes: it goes
            return true;
        }
        error_ = ::GetLastError();
        SetDeleteDisposition(file_.get(), false);
    } else {
        error_ = ::GetLastError();
    }
    SetDeleteDisposition(copy.get(), true);
    return false;
}

}  // namespace foundation
