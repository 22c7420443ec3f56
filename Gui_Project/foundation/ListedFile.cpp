#include "foundation/ListedFile.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/LongPath.h"

// The native call that answers a question about an open file, declared
// here as ntdll exports it; its class 6 (FileInternalInformation) gives the
// file's index on its volume.
extern "C" __declspec(dllimport) LONG NTAPI NtQueryInformationFile(HANDLE file, void* status, void* info, ULONG size,
                                                                   int infoClass);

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

// The error a failed call left, never ERROR_SUCCESS.
DWORD LastError()
{
    DWORD error = ::GetLastError();
    return error ? error : ERROR_GEN_FAILURE;
}

bool SetBasicInfo(HANDLE file, FILE_BASIC_INFO info)
{
    return ::SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info);
}

// Whether `held`, a final path as the program holds it (HeldPath), is
// `place` (case ignored).
bool IsHeldAt(const std::string& held, const std::string& place)
{
    return !held.empty() && !place.empty() && SameOrdinalNoCase(WideText(held), WideText(place));
}

// Whether the open file's final path is `place` (case ignored).
bool IsAt(HANDLE file, const std::string& place)
{
    return IsHeldAt(HeldPath(FinalPath(file)), place);
}

// The open file's index on its volume, or nothing when it cannot be asked.
std::optional<LONGLONG> FileIdOf(HANDLE file)
{
    constexpr int kFileInternalInformation = 6;
    struct {
        LONG_PTR status;
        ULONG_PTR information;
    } io{};
    LARGE_INTEGER index{};
    if (NtQueryInformationFile(file, &io, &index, sizeof index, kFileInternalInformation) != 0)
        return std::nullopt;
    return index.QuadPart;
}

// Whether `path` names the open file now (the same file index). Wine keeps
// the final path a handle had when it was opened, whatever has been swapped
// since: only the file at the path tells where it leads now. The index is
// asked of the file alone (FileIdOf); the volume is not compared: Wine's
// volume serial is its drive letter's, which `path` names already, and the
// call that gives it (GetFileInformationByHandle) asks the mount manager,
// about 0.9 ms a call under Wine 8 against a few microseconds.
bool NamesFile(const std::string& path, HANDLE file)
{
    FileHandle there(::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, ListedFile::kShareAll, nullptr, OPEN_EXISTING,
                                   0, nullptr));
    if (!there)
        return false;
    const std::optional<LONGLONG> atPath = FileIdOf(there.get()), held = FileIdOf(file);
    return atPath && held && *atPath == *held;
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

// Where the file at `path`, found by the walk from `start`, is when no
// folder below the start is a link: the start's final path as the walk
// began, followed by the rest of `path`. Empty when the start had no final
// path or `path` does not begin with its folder.
std::string PlaceBelow(const WalkStart& start, const std::string& path)
{
    if (start.finalPath.empty() || start.folder.empty() || path.compare(0, start.folder.size(), start.folder) != 0)
        return {};
    return start.finalPath + path.substr(start.folder.size());
}

// Whether the open file is a plain file with one name: no folder, no
// reparse point, no other hard link.
bool IsPlainFile(HANDLE file)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    FILE_STANDARD_INFO standard{};
    return ::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
           !(tag.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
           ::GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) &&
           !standard.Directory && standard.NumberOfLinks == 1;
}

// Where the program's own file `path` is when no folder below `keptIn` (a
// folder at the front of `path`; empty: the file's own folder) is a link:
// the final path `keptIn` has now, followed by the rest of `path`. Empty
// when `path` is not below `keptIn` or `keptIn` has no final path.
std::string OwnPlace(const std::string& path, const std::string& keptIn)
{
    const std::string full = LongFullPath(path);
    if (full.empty())
        return {};
    if (keptIn.empty())
        return OwnFolderPlace(full);
    const std::string folder = LongFullPath(keptIn);
    // The folder's length with its backslash ("C:\" has it already).
    const std::size_t front = folder.empty() || folder.back() == '\\' ? folder.size() : folder.size() + 1;
    if (folder.empty() || full.size() <= front || full[front - 1] != '\\' ||
        !SameOrdinalNoCase(WideText(full.substr(0, front - 1)), WideText(folder.substr(0, front - 1))))
        return {};
    std::string place = FinalPathOf(folder);
    if (place.empty())
        return {};
    if (place.back() != '\\')
        place += '\\';
    return place + full.substr(front);
}

[[noreturn]] void RaiseNotOwnFile(const std::string& path)
{
    Raise(75, "Path/File access error: " + path + " is a link, not a file");
}

}  // namespace

std::string FinalPathOf(const std::string& path)
{
    FileHandle opened(::CreateFileA(path.c_str(), 0, ListedFile::kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened)
        return {};
    return HeldPath(FinalPath(opened.get()));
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

WalkStart StartWalk(const std::string& folder)
{
    std::string finalPath = FinalPathOf(folder);
    if (!finalPath.empty() && finalPath.back() != '\\')
        finalPath += '\\';
    return {folder, std::move(finalPath)};
}

const WalkStart& WalkStarts::Of(const std::string& path, std::size_t startLength)
{
    std::size_t root = RootLength(path);
    if (startLength < root)
        startLength = root;
    std::string folder = startLength == 0 || startLength > path.size() ? std::string() : path.substr(0, startLength);
    auto known = starts_.find(folder);
    if (known == starts_.end())
        known = starts_.emplace(folder, folder.empty() ? WalkStart{} : StartWalk(folder)).first;
    return known->second;
}

std::string WalkStarts::PlaceOf(const std::string& path, std::size_t startLength)
{
    return PlaceBelow(Of(path, startLength), path);
}

OwnFileDeletion DeleteOwnFile(const std::string& path)
{
    ListedFile file = ListedFile::OpenOwn(path, DELETE, OwnFileOpening::Existing, ListedFile::kShareAll);
    if (file.Elsewhere())
        return OwnFileDeletion::NotAFile;
    DWORD error = file.Error();
    if (file.Listed()) {
        if (file.Delete())
            return OwnFileDeletion::Deleted;
        error = file.Error();
    } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return OwnFileDeletion::NotThere;
    }
    file.Close();
    ::SetLastError(error);
    return OwnFileDeletion::Failed;
}

void RemoveOwnFile(const std::string& path)
{
    switch (DeleteOwnFile(path)) {
    case OwnFileDeletion::Deleted:
    case OwnFileDeletion::NotThere:
        return;
    case OwnFileDeletion::NotAFile:
        RaiseNotOwnFile(path);
    case OwnFileDeletion::Failed:
        RaiseLastError(::GetLastError());
    }
}

ListedFile::ListedFile(const std::string& path, const std::string& listedAt, DWORD access, DWORD share, DWORD flags)
    : file_(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr))
{
    Settle(listedAt);
}

ListedFile::ListedFile(const std::string& path, const WalkStart& start, DWORD access)
    : file_(::CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr))
{
    SettleBelow(path, start);
}

bool ListedFile::MakeNew(const std::string& path, DWORD access, DWORD share, DWORD flags)
{
    file_.reset(::CreateFileA(path.c_str(), access, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags,
                              nullptr));
    if (file_ && SetDeleteDisposition(file_.get(), true))
        return true;
    error_ = ::GetLastError();
    file_.reset();
    return false;
}

ListedFile ListedFile::CreateNew(const std::string& path, DWORD access, DWORD share)
{
    ListedFile made;
    // Set to go when its handle closes, unless it proves to be where `path` says.
    if (!made.MakeNew(path, access | DELETE, share, 0))
        return made;
    // Its root stands for a walk's start: the file must be below the root's
    // final path (another letter's, where two letters name one folder) by
    // the names of `path`, or else its own folder's file with no link on
    // the way, where a letter names a folder deeper down.
    const std::string full = LongFullPath(path);
    made.SettleBelow(full, StartWalk(full.substr(0, RootLength(full))));
    if (made.Listed() && !SetDeleteDisposition(made.file_.get(), false)) {
        made.error_ = ::GetLastError();
        made.kind_ = Kind::NotOpened;
        made.file_.reset();
    }
    return made;
}

void ListedFile::SettleBelow(const std::string& path, const WalkStart& start)
{
    const std::string listedAt = PlaceBelow(start, path);
    Settle(listedAt, [&] {
        const bool startAsItWas = !listedAt.empty() && StartWalk(start.folder).finalPath == start.finalPath;
        return startAsItWas && NoLinkBelow(path, start.folder.size()) ? OwnFolderPlace(path) : std::string();
    });
}

// Measured under Wine 8, a Unix link at the name opened, with
// FILE_FLAG_OPEN_REPARSE_POINT (and FILE_FLAG_BACKUP_SEMANTICS):
// - OPEN_EXISTING on a link to a file opens that file: the handle shows a
//   plain file (attributes 0x20, no reparse tag, one name) whose final path
//   is the target's. On a link to a folder it opens that folder, for
//   writing too: a folder (0x10, no reparse attribute on the handle) whose
//   final path is the target's; without FILE_FLAG_BACKUP_SEMANTICS it
//   fails (ERROR_ACCESS_DENIED). On a link to a missing file it fails
//   (ERROR_FILE_NOT_FOUND).
// - OPEN_ALWAYS and CREATE_ALWAYS through a link to a missing file make
//   that file where the link leads; CREATE_NEW refuses any link's name
//   (ERROR_FILE_EXISTS) and makes nothing.
// - A hard link shows as a plain file whose final path is its own name's;
//   only its count of names (2) tells it.
// So a file that is there is opened as it is and checked before anything
// is written or emptied; a missing one is made only with CREATE_NEW; and
// the count of names is looked at.
ListedFile ListedFile::OpenOwn(const std::string& path, DWORD access, OwnFileOpening how, DWORD share,
                               const std::string& keptIn)
{
    ListedFile own;
    access |= FILE_READ_ATTRIBUTES;
    constexpr DWORD kAsItself = FILE_FLAG_OPEN_REPARSE_POINT;
    // A folder (or a link to one) is opened only to be told apart, where
    // the file is not to be written (a delete: DeleteOwnFile's NotAFile); a
    // file to be written the system refuses there itself, as ever
    // (ERROR_ACCESS_DENIED).
    const DWORD existingFlags = kAsItself | (how == OwnFileOpening::Existing ? FILE_FLAG_BACKUP_SEMANTICS : 0);
    auto openExisting = [&] {
        own.file_.reset(::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, existingFlags, nullptr));
        return static_cast<bool>(own.file_);
    };
    bool made = false;
    if (!openExisting() && how != OwnFileOpening::Existing && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        made = own.MakeNew(path, access | DELETE, share, kAsItself);
        // Made meanwhile by another (the log of a second instance): opened as it is.
        if (!made && own.error_ == ERROR_FILE_EXISTS)
            openExisting();
    }
    // Not a plain file: no place is where it must be. (A file just made is
    // one; its count of names is not asked while it is set to go, which a
    // file system may count as a name gone.)
    own.Settle(own.file_ && (made || IsPlainFile(own.file_.get())) ? OwnPlace(path, keptIn) : std::string());
    if (!own.Listed())
        return own;
    const bool kept = made ? SetDeleteDisposition(own.file_.get(), false)
                           : how != OwnFileOpening::Emptied ||
                                 (::SetFilePointerEx(own.file_.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN) &&
                                  ::SetEndOfFile(own.file_.get()));
    if (!kept) {
        own.error_ = LastError();
        own.kind_ = Kind::NotOpened;
        own.file_.reset();
    }
    return own;
}

void ListedFile::RaiseNotOwn(const std::string& path) const
{
    if (Elsewhere())
        RaiseNotOwnFile(path);
    RaiseLastError(error_ ? error_ : ERROR_INVALID_HANDLE);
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
    // The final path comes wide and long; the program lists a path as it
    // holds it (a name the code page lacks by its short form), and one that
    // cannot be held is no path the program lists.
    const std::string held = HeldPath(finalPath);
    if (IsHeldAt(held, listedAt) || (!held.empty() && otherPlace && IsHeldAt(held, otherPlace()))) {
        kind_ = Kind::Listed;
        place_ = held;
        return;
    }
    kind_ = Kind::Elsewhere;
    leadsTo_ = held;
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
    again.place_ = place_;
    return again;
}

bool ListedFile::Delete()
{
    if (!Listed() || !file_) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    if (!SetDeleteDisposition(file_.get(), true)) {
        error_ = LastError();
        return false;
    }
    // Wine accepts the disposition whatever the path names now, and unlinks
    // nothing when it no longer names this file (see MoveTo): the file would
    // stay, and be counted as deleted.
    if (!StillListed()) {
        SetDeleteDisposition(file_.get(), false);
        error_ = ERROR_ACCESS_DENIED;
        return false;
    }
    file_.reset();
    return true;
}

bool ListedFile::StillListed() const
{
    return Listed() && file_ && NamesFile(place_, file_.get());
}

// Measured under Wine 8, a file opened, then its folder swapped for a link
// to another folder holding a file of the same name:
// - SetFileInformationByHandle(FileRenameInfo) renamed the other folder's
//   file; the handle's file kept its name. Wine renames by the path the
//   file was opened by, whatever that names at the call.
// - GetFinalPathNameByHandle still gave the path the file had when it was
//   opened (after the rename: the renamed file's).
// - A delete disposition was set, and deleted neither file: Wine unlinks by
//   that path only when it still names the handle's file (same device and
//   inode). With the folder renamed away instead (no link in its place),
//   a disposition set through a handle opened for DELETE alone was
//   accepted too, and deleted nothing when the handle closed.
// - CreateFileA with CREATE_NEW by a path through the link made the new
//   file in the link's target, and its handle's final path says so.
// So nothing is renamed: a move is a copy made at `to` and checked there
// through its own handle, and a delete disposition set while the file's
// place still names the very file (NamesFile), looked at again just before
// its handle closes. What is swapped in the moment between that look and
// the close cannot be caught: the file then stays (Wine unlinks nothing),
// and the other file is never touched.
bool ListedFile::MoveTo(const std::string& to, const std::string& place, const std::function<bool()>& whenCopied)
{
    if (!Listed() || !file_) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(file_.get(), FileBasicInfo, &basic, sizeof basic)) {
        error_ = LastError();
        return false;
    }
    FileHandle copy(::CreateFileA(to.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy) {
        error_ = LastError();
        return false;
    }
    // A read-only file can be deleted (and its copy deleted again) only
    // without the attribute: it is cleared on the file, and put back when
    // the move fails; the copy gets it last.
    const bool readOnly = (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    FILE_BASIC_INFO writable = basic;
    writable.FileAttributes &= ~FILE_ATTRIBUTE_READONLY;
    if (!writable.FileAttributes)
        writable.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    DWORD error = ERROR_SUCCESS;
    bool clearedReadOnly = false, deleting = false;
    if (!CopyData(file_.get(), copy.get()) || !SetBasicInfo(copy.get(), writable))
        error = LastError();
    else if (!IsAt(copy.get(), place))
        error = ERROR_ACCESS_DENIED;  // a folder on `to` leads elsewhere
    else if (readOnly && !(clearedReadOnly = SetBasicInfo(file_.get(), writable)))
        error = LastError();
    else if (!(deleting = SetDeleteDisposition(file_.get(), true)))
        error = LastError();
    else if (!NamesFile(place_, file_.get()))
        error = ERROR_ACCESS_DENIED;  // a folder on its path swapped since the check: it would stay
    else if (whenCopied && !whenCopied())
        error = ERROR_CANCELLED;
    else if (readOnly && !SetBasicInfo(copy.get(), basic))
        error = LastError();
    else if (!NamesFile(place_, file_.get()) || !NamesFile(place, copy.get()))
        error = ERROR_ACCESS_DENIED;  // swapped meanwhile: looked at again just before the handle closes
    if (!error) {
        file_ = std::move(copy);  // the file's last handle closes: it goes
        place_ = place;
        return true;
    }
    if (deleting)
        SetDeleteDisposition(file_.get(), false);
    if (clearedReadOnly)
        SetBasicInfo(file_.get(), basic);
    SetDeleteDisposition(copy.get(), true);
    error_ = error;
    return false;
}

}  // namespace foundation
