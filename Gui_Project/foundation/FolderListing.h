// One folder's entries by name, for every walk whose findings can be
// deleted, moved or shredded. A listed name must be a name and nothing else:
// joined to its folder it has to lead to the entry listed.
//
// The folder is listed with the wide calls and each name is converted to the
// ANSI code page exactly. The ANSI listing would convert with the code page's
// best fit, which turns a fullwidth reverse solidus (U+FF3C) into "\" and a
// fullwidth solidus (U+FF0F) into "/", so that a file named
// "a＼..＼..＼x.txt" would come out as a path to another file. An entry whose
// name the code page cannot hold is listed by its short (8.3) name, which
// names the very same entry, where the system gives it one that converts
// exactly and keeps the long name's extension (a name judged by its
// extension is judged the same); without one it is passed over. An entry
// whose name holds "\", "/", ":", "*" or "?", or ends with a dot or a space
// (which a path drops) is passed over too: the walk never sees it. The folder's own entries "." and ".." are handed out as they
// are; every walk passes them over by its own rule.
//
// The listing is closed when the object goes.
#pragma once

#include <windows.h>

#include <string>

#include "foundation/Handles.h"

namespace foundation {

class FolderListing {
public:
    // Lists `folder` (a full path ending with a backslash) with `pattern`.
    explicit FolderListing(const std::string& folder, const std::string& pattern = "*");

    // The listing started and holds an entry; otherwise Error() tells why
    // (ERROR_FILE_NOT_FOUND for a drive root without entries,
    // ERROR_NO_MORE_FILES when every entry was passed over).
    bool Opened() const { return has_; }
    DWORD Error() const { return error_; }
    // The entry as FindFirstFileA would give it, its name converted exactly
    // (or its short name standing in for it).
    const WIN32_FIND_DATAA& Entry() const { return entry_; }
    // Fetches the next entry that is passed on; false when there is none.
    bool Next();

private:
    // Moves to the first entry, from the one the listing holds, that is
    // passed on.
    bool Settle(bool fetched);

    WIN32_FIND_DATAW found_{};
    WIN32_FIND_DATAA entry_{};
    FindHandle search_;
    bool has_ = false;
    DWORD error_ = ERROR_SUCCESS;
};

// The ANSI form of a listed name when it converts exactly and may be joined
// to its folder (the rule above); false otherwise. "." and ".." pass.
bool ListedName(const wchar_t* name, char (&ansi)[MAX_PATH]);

}  // namespace foundation
