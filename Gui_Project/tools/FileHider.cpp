#include "tools/FileHider.h"

#include <windows.h>

#include <fstream>

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"
#include "foundation/FolderListing.h"
#include "foundation/ListedFile.h"
#include "foundation/LongPath.h"
#include "foundation/ProgramFolder.h"

namespace tools {
namespace {

// Between a record's source path and its folder: no name holds it.
constexpr char kPlaceSeparator = '\t';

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

// Appends one line to the file `path`, one of the bin's own, written
// through; false when it could not be written whole, or when a link stands
// at its name or at a folder's below the bin (nothing is written there).
bool AppendLine(const std::string& path, const std::string& line)
{
    foundation::ListedFile file = foundation::ListedFile::OpenOwn(path, FILE_APPEND_DATA,
                                                                  foundation::OwnFileOpening::Kept, FILE_SHARE_READ,
                                                                  foundation::ProgramFolder());
    if (!file.Listed())
        return false;
    std::string text = line + "\r\n";
    DWORD written = 0;
    return WriteFile(file.Handle(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file.Handle());
}

std::vector<std::string> LinesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The record of where the file of `source` (its register line) is hidden
// from: the final path its folder had then, kept beside the register, whose
// lines stay as they are. The folder of the records is made when missing.
bool RecordPlace(const std::string& source, const std::string& folder)
{
    if (!CreateDirectoryA(FolderOf(HiddenPlaces()).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    return AppendLine(HiddenPlaces(), source + kPlaceSeparator + folder);
}

// Where the file of the register line `line` goes back to: the folder's
// final path of the newest record of that line, followed by its name. A
// line hidden before the records were kept has none: it goes back only
// into a folder that is no link and lies under none (its final path is the
// line's own folder). Empty when it has no such place.
std::string PlaceHiddenFrom(const std::string& line)
{
    std::vector<std::string> records = LinesOf(HiddenPlaces());
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        size_t separator = record->rfind(kPlaceSeparator);
        if (separator != std::string::npos && record->compare(0, separator, line) == 0)
            return record->substr(separator + 1) + "\\" + getVdName(line);
    }
    return SameText(foundation::OwnFolderPlace(line), line) ? line : std::string();
}

// Logs why the hidden file `filespec` was not put back.
void NotUnhidden(const std::string& filespec, DWORD number, const std::string& why)
{
    foundation::LogError(foundation::Error(static_cast<std::int32_t>(number), "Not unhidden: " + filespec + ": " + why),
                         "imgunhide_Click");
}

// Where the bin must be: the program folder's final path followed by the
// bin's name. The bin is the program's own folder, made by it, so a link
// at its name (to a folder elsewhere) is never written into, hidden into,
// or unhidden from.
std::string BinPlace()
{
    return foundation::OwnFolderPlace(PrivateBin()) + "\\";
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

std::string HiddenPlaces()
{
    return PrivateBin() + "\\Places\\Hidenplaces.dat";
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
    if (foundation::NamedByShortForm(filespec))
        return HideResult::NameNotHeld;
    // Moved only from where the row found it, through the handle that was
    // checked there.
    foundation::ListedFile file(filespec, listedAt, DELETE | GENERIC_READ | FILE_WRITE_ATTRIBUTES);
    if (file.Elsewhere())
        return HideResult::IsLink;
    if (!file.Listed())
        return HideResult::NotMoved;
    // The file leaves its folder only once its place and its line are
    // written: no file is ever in the bin without its line.
    const std::string to = PrivateBin() + "\\" + getVdName(filespec);
    const std::string from = FolderOf(file.Place());
    bool recorded = true;
    if (!file.MoveTo(to, BinPlace() + getVdName(filespec), [&] {
            recorded = RecordPlace(filespec, from) && AppendLine(HiddenRegister(), filespec);
            return recorded;
        }))
        return recorded ? HideResult::NotMoved : HideResult::RegisterNotWritten;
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
    std::vector<std::string> lines = LinesOf(HiddenRegister());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!SameText(getVdName(*line), name) || WithinPrivateBin(*line))
            continue;
        if (!IsFullPath(*line))
            return false;
        // Only a file that is in the bin itself, where the bin led as it was
        // listed, goes back: a link there to another file would move that
        // file.
        foundation::ListedFile file(filespec, bin, DELETE | GENERIC_READ | FILE_WRITE_ATTRIBUTES);
        if (file.Elsewhere()) {
            NotUnhidden(filespec, ERROR_ACCESS_DENIED,
                        "not in the Private Bin as it was listed: it leads to " +
                            (file.LeadsTo().empty() ? std::string("a path the code page cannot hold")
                                                    : file.LeadsTo()));
            return false;
        }
        if (!file.Listed()) {
            NotUnhidden(filespec, file.Error(), foundation::SystemMessage(file.Error()));
            return false;
        }
        // Back only into the folder it was hidden from, whatever its path
        // leads to now.
        const std::string place = PlaceHiddenFrom(*line);
        if (place.empty()) {
            NotUnhidden(filespec, ERROR_PATH_NOT_FOUND,
                        "the folder of " + *line + " is not the one it was hidden from");
            return false;
        }
        if (!file.MoveTo(*line, place)) {
            NotUnhidden(filespec, file.Error(),
                        file.Error() == ERROR_ACCESS_DENIED ? *line + " leads elsewhere than " + place
                                                            : foundation::SystemMessage(file.Error()));
            return false;
        }
        return true;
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
    foundation::WalkStart start = foundation::StartWalk(PrivateBin() + "\\");
    if (!SameText(start.finalPath, BinPlace()))
        start.finalPath.clear();  // a link: nothing is where it leads
    return start;
}

}  // namespace tools
