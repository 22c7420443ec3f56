#include "foundation/FolderListing.h"

#include <cstring>
#include <cwchar>
#include <string_view>

#include "foundation/ExactText.h"

namespace foundation {
namespace {

// The text after the last dot of a name, after its first character (a name
// that begins with a dot has no extension by that dot); empty when none.
std::wstring_view Extension(std::wstring_view name)
{
    std::size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos || dot == 0 ? std::wstring_view() : name.substr(dot + 1);
}

// Whether the entry's short name may stand in for its long name, which the
// code page cannot hold: the long name does not begin with a dot, and the
// short name keeps its extension, so that whatever judges a file by its
// extension judges the short name as it would the long one ("Łog.tmpx" has
// a short name like "_OG~~ABC.TMP", which is no stand-in).
bool StandsIn(const WIN32_FIND_DATAW& entry)
{
    const std::wstring_view name(entry.cFileName);
    const std::wstring_view shortName(entry.cAlternateFileName);
    if (shortName.empty() || name.empty() || name[0] == L'.' || ExactAnsi(name))
        return false;
    const std::wstring_view extension = Extension(name);
    const std::wstring_view shortExtension = Extension(shortName);
    if (extension.empty() || shortExtension.empty())
        return extension.empty() && shortExtension.empty();
    return ::CompareStringOrdinal(extension.data(), static_cast<int>(extension.size()), shortExtension.data(),
                                  static_cast<int>(shortExtension.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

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
        // The short name only where it converts exactly too.
        char alternate[MAX_PATH] = {};
        if (ExactAnsi(found_.cAlternateFileName, alternate, MAX_PATH) &&
            std::strlen(alternate) < sizeof entry.cAlternateFileName)
            std::memcpy(entry.cAlternateFileName, alternate, std::strlen(alternate) + 1);
        if (!ListedName(found_.cFileName, entry.cFileName)) {
            if (!StandsIn(found_) || !ListedName(found_.cAlternateFileName, entry.cFileName))
                continue;
        }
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
