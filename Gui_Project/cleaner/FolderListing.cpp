/*
 * Holds one find handle and one entry buffer, which the constructor fills and each successful Next
 * overwrites.
 */
#include "cleaner/FolderListing.h"

namespace cleaner {

FolderListing::FolderListing(const std::string& folder)
    : search_(::FindFirstFileA((folder + "*.*").c_str(), &entry_))
{
    if (!search_)
        error_ = ::GetLastError();
}

bool FolderListing::Next()
{
    return search_ && ::FindNextFileA(search_.get(), &entry_) != 0;
}

}  // namespace cleaner
