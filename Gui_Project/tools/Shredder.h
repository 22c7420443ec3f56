// Our shredding module: destroys one file by overwriting its contents,
// verifying every pass, then cutting it to nothing and deleting it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace tools {

// Method 1 overwrites with zeros, 2 with random bytes from the system's
// generator, 3 with zeros and then random bytes.
inline constexpr int kShredZeros = 1;
inline constexpr int kShredRandom = 2;
inline constexpr int kShredZerosThenRandom = 3;

// Called after each verified pass (1 = the first), the file still open for
// reading beside the shredder by a reader that shares its deletion (tests
// look at its bytes there).
using PassHook = std::function<void(int pass)>;

// Destroys the file at `path` by `method`, when it is where `listedAt` says
// (its place when its row was added: foundation/ListedFile.h), all through
// the one handle that was checked there. 0 only when every pass was
// verified and the file is gone; otherwise the system's error code. A
// folder, a link (to a folder or to a file), a file no longer where it was
// listed (ERROR_ACCESS_DENIED), a file with another name besides (a hard
// link: its data would go with it; ERROR_ACCESS_DENIED), a missing path or
// one ending with a dot or a space (ERROR_INVALID_NAME: the system would
// take it for another file) fails with nothing changed; a read-only
// attribute is cleared first and put back when the shredding fails. A file
// whose folder is swapped for a link while it is being overwritten is left
// overwritten and cut, under its name, and fails (ERROR_ACCESS_DENIED): it
// is not where it was listed any more, and the file the path names now is
// not touched.
DWORD ShredFile(const std::string& path, const std::string& listedAt, int method, const PassHook& afterPass = {});

// The entry point of the shredding module: ShredFile without a hook, the
// file taken where `path` names it now (foundation::FilePlace).
int __stdcall StartShredder(const char* path, int method);

}  // namespace tools
