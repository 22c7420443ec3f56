// Acting on a listed file: only when it is the very file that was listed,
// and only through the handle that was checked.
//
// Between a listing and the click that acts on it, a folder on the path can
// be swapped for a folder link, or the file for a link to another file, and
// the path then leads elsewhere (under Wine a link to a file reads as a
// plain file, and deleting or moving it by its path reaches its target). So
// the file is opened once, with the access the act needs; the final path of
// that handle tells where the file really is; and only when that is where
// the file was listed is anything done, through that same handle (writing,
// a delete disposition, a copy read from it): what the handle holds cannot
// be swapped after the check. Under Wine two acts on a handle still go by
// the path it was opened by: a rename (so nothing is renamed: see MoveTo)
// and the unlink of a delete disposition (done only while the path still
// names the file: see StillListed).
//
// Where a file must be:
// - a file a walk found (the walks never enter a link): below the walk's
//   start by the very names it was listed by, no folder below the start
//   being a link. Its final path is then the start's final path as the walk
//   began (WalkStart, kept with the rows) followed by the rest of the listed
//   path. The start itself may have been a link when the walk began (under
//   Wine the user's shell folders are links into the Unix home), but a start
//   swapped since leads elsewhere, and nothing is done there.
// - a file the user listed: where it was when its row was added, its final
//   path then (FilePlace, kept with the row).
// Final paths come from the system wide and long; they are compared as the
// program holds paths (foundation/LongPath.h's HeldPath: a name the code
// page lacks by its short form, as the walks list it), so a file listed by a
// short name is the very file its long final path names.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "foundation/Handles.h"

namespace foundation {

// The final path of the file or folder at `path`, as a plain path ("C:\x",
// "\\server\share\x"): where it really is, links followed. Read wide and
// held as foundation/LongPath.h's HeldPath holds it (each name exactly, or
// by its short form); empty when it cannot be opened or held.
std::string FinalPathOf(const std::string& path);

// Where the file that `path` names is, for a row the user adds: its final
// path, when the path names the file itself; empty when it names a link to
// another file (the file's final path is then not its folder's final path
// followed by its name), a missing file, or one whose final path cannot
// be held. The path is taken as the system takes it (full, long,
// trailing dots and spaces dropped); folder links on it are followed.
std::string FilePlace(const std::string& path);

// Where the file `path` names is when it is its own folder's file: the
// final path of its folder followed by its name (no link to a file has
// that final path). Empty when the folder has no final path.
std::string OwnFolderPlace(const std::string& path);

// The length of the root at the front of `path`: 3 for "X:\...", the
// "\\server\share\" part of a UNC path; 0 for any other path.
std::size_t RootLength(const std::string& path);

// Where a walk started: the folder it lists by and where that folder really
// was as the walk began. The rows of the walk keep it, and their files are
// acted on only where it still leads.
struct WalkStart {
    std::string folder;     // as the walk names it, ending with a backslash
    std::string finalPath;  // its final path then, ending with a backslash; empty: none
};

// The start of a walk from `folder` (ending with a backslash), its final path
// taken now: call it as the walk begins, before its first listing.
WalkStart StartWalk(const std::string& folder);

// The starts of walks that kept none, each asked for its final path once, at
// the act: a start shorter than a path's root stands for its root. For the
// drive roots the disk scan starts from: a root's final path is its own
// letter (or, where two letters map one folder, the first in the alphabet)
// while the letter maps what it did, and no link can stand for a root, so
// asking it at the act tells the same as keeping it from the walk.
class WalkStarts {
public:
    // The start of `path` that is its first `startLength` characters.
    const WalkStart& Of(const std::string& path, std::size_t startLength);
    // The final path the file at `path` has when no folder below its start
    // is a link; empty when the start has no final path.
    std::string PlaceOf(const std::string& path, std::size_t startLength);

private:
    std::map<std::string, WalkStart> starts_;  // by the start's folder
};

// What DeleteOwnFile did.
enum class OwnFileDeletion {
    Deleted,
    NotThere,  // nothing at the path
    NotAFile,  // a folder, or a link (to a file or a folder): left as it is,
               // and what it leads to too
    Failed,    // it could not be opened or deleted (in use, read-only, denied):
               // the system's error is set
};

// Deletes the file `path` names when it is its own folder's file, never
// what a link at that name leads to: it is opened as ListedFile::OpenOwn
// opens it, and deleted through that handle. For the program's own files,
// which it deletes by the names it gives them.
OwnFileDeletion DeleteOwnFile(const std::string& path);

// DeleteOwnFile, raising when the file stays: 75 "Path/File access error:
// <path> is a link, not a file" when a link or a folder stands at its name,
// the system's error when it cannot be deleted. Nothing there is no error.
void RemoveOwnFile(const std::string& path);

// How ListedFile::OpenOwn opens the program's own file.
enum class OwnFileOpening {
    Existing,  // only a file that is there
    Kept,      // made (empty) when missing; one that is there keeps its bytes
    Emptied,   // made when missing; one that is there is emptied
};

class ListedFile {
public:
    enum class Kind {
        Listed,     // it is where it was listed: it may be acted on
        Elsewhere,  // the path leads elsewhere now (a link to a file, a
                    // folder link on the path, another file): pass it over
        NotOpened,  // it could not be opened (gone, a folder, in use,
                    // denied): Error() tells why
    };

    static constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

    // Opens the file at `path` (never a folder) for `access`, sharing
    // `share`, with `flags` as CreateFileA takes them, and compares its final
    // path, case ignored, with `listedAt`. A delete or a move needs DELETE
    // in `access`. The handle stays open only while the file is Listed.
    ListedFile(const std::string& path, const std::string& listedAt, DWORD access, DWORD share = kShareAll,
               DWORD flags = 0);
    // The same for a file a walk found from `start` (`path` begins with its
    // folder): Listed where the start's final path as the walk began, and
    // the rest of `path`, place it. Wine gives a file by the letter of the
    // drive that maps the deepest folder above it, so where a drive letter
    // maps a folder below the start, the file is also Listed when, checked
    // after it is opened, the start still has the final path it had, no
    // folder below it is a link and the file is its own folder's file.
    ListedFile(const std::string& path, const WalkStart& start, DWORD access);
    // The same, the start being the first `startLength` characters of `path`
    // as `starts` gives it.
    ListedFile(const std::string& path, WalkStarts& starts, std::size_t startLength, DWORD access)
        : ListedFile(path, starts.Of(path, startLength), access) {}

    // Makes the new file `path` (never over one that is there) for `access`,
    // sharing `share`: Listed when it was made where `path` says, as a file
    // a walk from the path's root (a drive root or a UNC share) found by
    // the names of `path` as the system names it (LongFullPath). So where
    // another drive letter names its folder (two letters mapping one
    // folder, a letter mapping a folder deeper down, a subst drive) and the
    // system gives the file by that letter, it is Listed all the same when
    // no folder below the root is a link and it is its own folder's file.
    // Made anywhere else (a folder on the path swapped for a link), it is
    // removed again through its handle and is Elsewhere; NotOpened when it
    // cannot be made (a name taken: ERROR_FILE_EXISTS). Once it is written,
    // StillListed() tells whether its path still leads to it.
    static ListedFile CreateNew(const std::string& path, DWORD access, DWORD share = 0);

    // Opens one of the program's own files, named by the program in a folder
    // others may write, for `access`, sharing `share`, as `how` says. A link
    // planted at its name (to a file or a folder, a junction, another name
    // of a file elsewhere) must never be written through, emptied or
    // replaced. So the name is opened as itself (not following a reparse
    // point), and the handle is Listed only when it shows a plain file (no
    // folder, no reparse point, one name) whose final path is where `path`
    // puts it below `keptIn`: the final path `keptIn` (a folder at the front
    // of `path`; by default the file's own folder) has now, followed by the
    // rest of `path`, so that no folder below `keptIn` is a link either.
    // Anything else is Elsewhere (but a folder, or a link to one, where the
    // file is to be written: NotOpened, ERROR_ACCESS_DENIED, as the system
    // refuses it), and left as it is. A missing file is made new, never
    // through a link at its name (a link to a missing file included), and
    // deleted again through its handle when it was made elsewhere. Emptied
    // empties it through the checked handle.
    static ListedFile OpenOwn(const std::string& path, DWORD access, OwnFileOpening how, DWORD share = 0,
                              const std::string& keptIn = {});

    Kind What() const { return kind_; }
    bool Listed() const { return kind_ == Kind::Listed; }
    bool Elsewhere() const { return kind_ == Kind::Elsewhere; }
    // Why the last step failed (a system error code).
    DWORD Error() const { return error_; }
    // Where an Elsewhere file really is; empty when that path cannot be held.
    const std::string& LeadsTo() const { return leadsTo_; }
    HANDLE Handle() const { return file_.get(); }

    // The same file opened again by its handle for `access`, sharing
    // `share`, with `flags`; Listed like this one, NotOpened, or Elsewhere
    // when the new handle is on another file (a system that opens it again
    // by its name would follow a folder swapped since).
    ListedFile Reopen(DWORD access, DWORD share, DWORD flags) const;

    // Sets the delete disposition and closes the handle: the file goes now,
    // or when the last other handle on it closes. False (the file stays,
    // the handle open) when it cannot be deleted: read-only, say, or no
    // longer where it was listed (StillListed, looked at once the
    // disposition is set; it is then cleared again, and Error() is
    // ERROR_ACCESS_DENIED).
    bool Delete();
    // Whether the place the file was listed at still names this very file.
    // A folder on the path swapped for a link since the check leads it
    // elsewhere (the handle's final path does not show that under Wine: it
    // stays as it was at the open), and Wine unlinks a file with a delete
    // disposition by the path it was opened by, only when that still names
    // the file: the file would stay.
    bool StillListed() const;
    // Gives the file the full path `to`, which must not name a file already
    // (nothing is replaced), and must then be at `place` (its final path).
    // Never a rename: under Wine a rename by handle renames whatever the
    // handle's path names at the call, not the file the handle holds (with
    // a folder on the path swapped for a link since the open, the file of
    // that name in the link's target is renamed). So the file is copied
    // from this handle (which needs GENERIC_READ, and FILE_WRITE_ATTRIBUTES
    // for a read-only file) into a new file made at `to`, which must be at
    // `place` through its own handle, with its attributes and times;
    // `whenCopied`, when given, runs then; and only when it returns true is
    // the file deleted through this handle (while it is still where it was
    // listed, looked at before and after `whenCopied`). The handle is then
    // the copy's. False when it cannot be moved there (a name taken, no
    // folder, the new file elsewhere, the file no longer where it was
    // listed, a step failing, `whenCopied` false): the file is then as it
    // was, and the new one is deleted through its own handle.
    bool MoveTo(const std::string& to, const std::string& place, const std::function<bool()>& whenCopied = {});
    // Where the file was listed: its final path when it was checked.
    const std::string& Place() const { return place_; }
    // Closes the handle.
    void Close() { file_.reset(); }
    // Raises why this file, the program's own file at `path`, is not
    // Listed: as RemoveOwnFile says for a link or a folder at its name
    // (Elsewhere), the system's error otherwise.
    [[noreturn]] void RaiseNotOwn(const std::string& path) const;

private:
    ListedFile() = default;
    // Takes the open file as Listed when its final path is `listedAt`, or
    // else the place `otherPlace` gives (when given); closes it otherwise.
    void Settle(const std::string& listedAt, const std::function<std::string()>& otherPlace = {});
    // Settles the open file as one a walk from `start` found at `path`.
    void SettleBelow(const std::string& path, const WalkStart& start);
    // Makes the new file `path` for `access` (which holds DELETE), set to go
    // when its handle closes; false with the error set when it cannot.
    bool MakeNew(const std::string& path, DWORD access, DWORD share, DWORD flags);
    FileHandle file_;
    Kind kind_ = Kind::NotOpened;
    DWORD error_ = ERROR_SUCCESS;
    std::string leadsTo_;
    std::string place_;
};

}  // namespace foundation
