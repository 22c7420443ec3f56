// One folder's entries, as FindFirstFileA and FindNextFileA give them, by
// the folder's full path. The listing is closed when the object goes.
#pragma once

#include <windows.h>

#include <string>

#include "foundation/Handles.h"

namespace cleaner {

class FolderListing {
public:
    // Lists `folder` (a full path ending with a backslash) with "*.*".
    explicit FolderListing(const std::string& folder);

    // The listing started; otherwise Error() tells why (ERROR_FILE_NOT_FOUND
    // for a drive root without entries).
    bool Opened() const { return static_cast<bool>(search_); }
    DWORD Error() const { return error_; }
    const WIN32_FIND_DATAA& Entry() const { return entry_; }
    // Fetches the next entry; false when there is none.
    bool Next();

private:
    WIN32_FIND_DATAA entry_{};
    foundation::FindHandle search_;
    DWORD error_ = ERROR_SUCCESS;
};

}  // namespace cleaner
