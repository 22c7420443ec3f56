#include "tools/FileHider.h"

#include <windows.h>

#include <fstream>

#include "foundation/FolderListing.h"
#include "foundation/Handles.h"
#include "foundation/ListedFile.h"
#include "foundation/LongPath.h"
#include "foundation/ProgramFolder.h"

namespace tools {
namespace {

bool SameText(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "X:\..." or "\\server\share\...": a path that says where it lies.
bool IsFullPath(const std::string& path)
{
    bool drive = path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                 path[2] == '\\';
    bool unc = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}

// Whether `path` lies in the private folder or a folder below it.
bool WithinPrivateBin(const std::string& path)
{
    std::string bin = foundation::LongFullPath(PrivateBin()) + "\\";
    std::string full = foundation::LongFullPath(path);
    return full.size() > bin.size() && SameText(full.substr(0, bin.size()), bin);
}

// Appends one line to the register, written through; false when it could
// not be written whole.
bool AppendLine(const std::string& line)
{
    foundation::FileHandle file(CreateFileA(HiddenRegister().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    std::string text = line + "\r\n";
    DWORD written = 0;
    return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file.get());
}

std::vector<std::string> RegisterLines()
{
    std::vector<std::string> lines;
    std::ifstream in(HiddenRegister(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string PrivateBin()
{
    return foundation::ProgramFolder() + "\\Private Bin";
}

std::string HiddenRegister()
{
    return PrivateBin() + "\\Hidenfiles.dat";
}

std::string getVdName(const std::string& name)
{
    size_t slash = name.rfind('\\');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

HideResult ToggleArchiveBit(const std::string& row, const std::string& listedAt)
{
    // The file the row names, by the path the system takes it for: full and
    // long, without the trailing dots and spaces a path drops. The name the
    // file gets in the bin, and its line, are then the ones Unhide looks for.
    // A row the system cannot make full names no file it would move.
    const std::string filespec = foundation::LongFullPath(row);
    if (filespec.empty())
        return HideResult::NotMoved;
    if (SameText(getVdName(filespec), getVdName(HiddenRegister())))
        return HideResult::RegisterName;
    if (WithinPrivateBin(filespec))
        return HideResult::AlreadyHidden;
    DWORD attributes = GetFileAttributesA(filespec.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? HideResult::NotFound
                                                                              : HideResult::NotMoved;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return HideResult::IsFolder;
    // Moved only from where the row found it, through the handle that was
    // checked there.
    foundation::ListedFile file(filespec, listedAt, DELETE | GENERIC_READ);
    if (file.Elsewhere())
        return HideResult::IsLink;
    if (!file.Listed())
        return HideResult::NotMoved;
    if (!file.MoveTo(PrivateBin() + "\\" + getVdName(filespec)))
        return HideResult::NotMoved;
    if (!AppendLine(filespec)) {
        file.MoveTo(filespec);
        return HideResult::RegisterNotWritten;
    }
    return HideResult::Hidden;
}

bool InPrivateBin(const std::string& path)
{
    return SameText(FolderOf(path), PrivateBin()) && !SameText(path, HiddenRegister());
}

bool unhiden(const std::string& filespec, const foundation::WalkStart& bin)
{
    if (!InPrivateBin(filespec))
        return false;
    std::string name = getVdName(filespec);
    std::vector<std::string> lines = RegisterLines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!SameText(getVdName(*line), name) || WithinPrivateBin(*line))
            continue;
        if (!IsFullPath(*line))
            return false;
        // Only a file that is in the bin itself, where the bin led as it was
        // listed, goes back: a link there to another file would move that
        // file.
        foundation::ListedFile file(filespec, bin, DELETE | GENERIC_READ);
        return file.Listed() && file.MoveTo(*line);
    }
    return false;
}

std::vector<std::string> HiddenFiles()
{
    std::vector<std::string> files;
    foundation::FolderListing listing(PrivateBin() + "\\");
    if (!listing.Opened())
        return files;
    do {
        const WIN32_FIND_DATAA& found = listing.Entry();
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        std::string path = PrivateBin() + "\\" + found.cFileName;
        if (!SameText(path, HiddenRegister()))
            files.push_back(path);
    } while (listing.Next());
    return files;
}

foundation::WalkStart HiddenFilesStart()
{
    return foundation::StartWalk(PrivateBin() + "\\");
}

}  // namespace tools
