#include "foundation/FolderListing.h"

#include <cstring>
#include <cwchar>

#include "foundation/ExactText.h"

namespace foundation {

bool ListedName(const wchar_t* name, char (&ansi)[MAX_PATH])
{
    if (!ExactAnsi(name, ansi, MAX_PATH))
        return false;
    if (std::strcmp(ansi, ".") == 0 || std::strcmp(ansi, "..") == 0)
        return true;
    std::size_t length = std::strlen(ansi);
    if (length == 0 || ansi[length - 1] == '.' || ansi[length - 1] == ' ')
        return false;
    // Checked on the wide name: a lead byte's partner can be any byte.
    return std::wcspbrk(name, L"\\/:*?") == nullptr;
}

FolderListing::FolderListing(const std::string& folder, const std::string& pattern)
    : search_(::FindFirstFileW(WideText(folder + pattern).c_str(), &found_))
{
    if (!search_) {
        error_ = ::GetLastError();
        return;
    }
    has_ = Settle(true);
}

bool FolderListing::Next()
{
    has_ = search_ && Settle(::FindNextFileW(search_.get(), &found_) != 0);
    return has_;
}

bool FolderListing::Settle(bool fetched)
{
    for (; fetched; fetched = ::FindNextFileW(search_.get(), &found_) != 0) {
        WIN32_FIND_DATAA entry{};
        if (!ListedName(found_.cFileName, entry.cFileName))
            continue;
        // The short name only where it converts exactly too.
        char alternate[MAX_PATH] = {};
        if (ExactAnsi(found_.cAlternateFileName, alternate, MAX_PATH) &&
            std::strlen(alternate) < sizeof entry.cAlternateFileName)
            std::memcpy(entry.cAlternateFileName, alternate, std::strlen(alternate) + 1);
        entry.dwFileAttributes = found_.dwFileAttributes;
        entry.ftCreationTime = found_.ftCreationTime;
        entry.ftLastAccessTime = found_.ftLastAccessTime;
        entry.ftLastWriteTime = found_.ftLastWriteTime;
        entry.nFileSizeHigh = found_.nFileSizeHigh;
        entry.nFileSizeLow = found_.nFileSizeLow;
        entry.dwReserved0 = found_.dwReserved0;
        entry.dwReserved1 = found_.dwReserved1;
        entry_ = entry;
        return true;
    }
    error_ = ::GetLastError();
    return false;
}

}  // namespace foundation
