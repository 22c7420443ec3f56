#include "registryscan/ShortcutScan.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/FolderListing.h"
#include "foundation/FolderLinks.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/PathHelpers.h"
#include "foundation/Shortcut.h"
#include "registryscan/CheckText.h"
#include "registryscan/PathExists.h"
#include "registryscan/ScanDrives.h"
#include "registryscan/ScanTarget.h"
#include "registryscan/Sections.h"
#include "ui/Driver.h"
#include "ui/ListView.h"

namespace registryscan {
namespace {

// A file is shown and tested when it carries any of these attributes.
constexpr DWORD kExaminedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
                                      FILE_ATTRIBUTE_TEMPORARY;

// The subfolder count of one level is a 16-bit signed number.
constexpr std::size_t kMostSubfolders = 32767;

// Folders whose shortcuts are never reported: the browser cache and the
// recycle-bin stores (of the 95/98/Me family and of the NT family). They are
// still walked and their files still shown.
bool InPassedOverFolder(const std::string& file)
{
    for (const char* folder : {"Temporary Internet Files", "Recycled", "RECYCLER", "$Recycle.Bin"})
        if (Holds(file, folder))
            return true;
    return false;
}

// One drive's walk: where its rows go, the CD-ROM drives whose targets are
// never judged (a disc may be out; asked once for the walk: drives do not
// come and go between two files), and the one reader of all its shortcuts.
struct DriveWalk {
    ScanTarget& target;
    const std::string& section;
    std::vector<std::string> cdRoms;
    foundation::ShortcutReader& shortcuts;
};

void TestShortcut(const DriveWalk& walk, const std::string& file, const std::string& name)
{
    if (!SameNoCase(foundation::GetFileExtension(name), "lnk") || InPassedOverFolder(file))
        return;
    std::string shortcutTarget = GetTarget(walk.shortcuts, file);
    if (IsDeadTarget(shortcutTarget, walk.cdRoms, walk.shortcuts))
        FileTargetPath(walk.target, file, shortcutTarget, walk.section);
}

void WalkFolder(const DriveWalk& walk, std::string folder);

// An entry's attributes, as GetFileAttributesA gives them for its path (a
// failed read sets every bit). The listing's record carries the same
// attributes for the same file, so it answers without a second look-up;
// the path is still asked where the two could differ: a link, or a path too
// long for the ANSI functions. (The listing gives a name the ANSI code page
// cannot hold exactly by its short form, or passes it over.)
DWORD EntryAttributes(const WIN32_FIND_DATAA& entry, const std::string& path)
{
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && path.size() < MAX_PATH)
        return entry.dwFileAttributes;
    return ::GetFileAttributesA(path.c_str());
}

}  // namespace

void GetAllHardDrives(ScanTarget& target, const std::string& section)
{
    ScanDrives drives;
    foundation::LoggingErrors("GetAllHardDrives", [&] {
        ui::ListView& sections = target.Sections();
        for (const auto& drive : ScanDrives::All()) {
            if (drive.DriveType == foundation::kDriveFixed) {
                std::string driveName = "Drive " + std::string(1, drive.DriveLetter) + ":";
                for (int row = 0; row < sections.Count(); ++row) {
                    if (target.StopRequested())
                        return;
                    const std::string& text = sections.Text(row);
                    std::size_t open = InStr(text, "(");
                    if (!sections.Checked(row) || open == 0 || InStr(open, text, ")") == 0)
                        continue;
                    // The name between the first "(" and the first ")"; a
                    // ")" before the "(" leaves no name (an invalid call).
                    long close = static_cast<long>(InStr(text, ")"));
                    std::string inside = Trim(Mid(text, static_cast<long>(open) + 1,
                                                  close - static_cast<long>(open) - 1));
                    if (inside == driveName && drive.IsReady() && section == DriveSectionName(drive.DriveLetter)) {
                        ScanDrive(target, std::string(1, drive.DriveLetter) + ":\\", section);
                        return;
                    }
                }
            }
            ui::Yield();
        }
    });
}

void ScanDrive(ScanTarget& target, const std::string& root, const std::string& section)
{
    ScanTarget::Walking walking(target);
    foundation::LoggingErrors("ScanDrive", [&] {
        if (target.StopRequested())
            return;
        if (!GetDriveVolumeInfo(root))
            return;
        FindFilesAPI(target, root, section);
    });
}

bool GetDriveVolumeInfo(const std::string& root)
{
    char volumeName[14] = {};
    char fileSystemName[32] = {};
    DWORD serial = 0;
    DWORD longestName = 0;
    DWORD flags = 0;
    return ::GetVolumeInformationA(root.c_str(), volumeName, sizeof volumeName, &serial, &longestName, &flags,
                                   fileSystemName, sizeof fileSystemName) != 0;
}

void FindFilesAPI(ScanTarget& target, std::string folder, const std::string& section)
{
    ScanTarget::Walking walking(target);
    ScanDrives drives;
    foundation::ShortcutReader shortcuts;
    WalkFolder(DriveWalk{target, section, GetCdRom(), shortcuts}, std::move(folder));
}

namespace {

void WalkFolder(const DriveWalk& walk, std::string folder)
{
    foundation::LoggingErrors("FindFilesAPI", [&] {
        if (folder.empty() || folder.back() != '\\')
            folder += '\\';
        // The folder's search is closed before its subfolders are walked.
        std::vector<std::string> subfolders;
        auto examine = [&](const WIN32_FIND_DATAA& entry) {
            std::string name = StripNulls(std::string_view(entry.cFileName, sizeof entry.cFileName));
            if (name == "." || name == "..")
                return;
            std::string path = folder + name;
            DWORD attributes = EntryAttributes(entry, path);
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A folder link or junction leads out of the tree: never entered.
                if (foundation::IsFolderLink(entry))
                    return;
                if (subfolders.size() == kMostSubfolders)
                    foundation::Raise(6, "Overflow");
                subfolders.push_back(name);
            } else if (attributes & kExaminedAttributes) {
                walk.target.ShowValue(path);
                TestShortcut(walk, path, name);
            }
        };
        {
            foundation::FolderListing listing(folder);
            // The pump runs before every entry, where a stop is seen, and
            // again once the next entry is fetched.
            for (bool more = listing.Opened(); more;) {
                ui::Yield();
                if (walk.target.StopRequested())
                    return;
                examine(listing.Entry());
                more = listing.Next();
                ui::Yield();
            }
        }
        for (const std::string& name : subfolders) {
            WalkFolder(walk, folder + name + "\\");
            if (walk.target.StopRequested())
                return;
            ui::Yield();
        }
    });
}

}  // namespace

std::string GetTarget(const std::string& shortcut)
{
    std::string path;
    foundation::LoggingErrors("GetTarget", [&] { path = foundation::ShortcutTargetPath(shortcut); });
    return path;
}

std::string GetTarget(foundation::ShortcutReader& reader, const std::string& shortcut)
{
    std::string path;
    foundation::LoggingErrors("GetTarget", [&] { path = reader.TargetPathOfFoundFile(shortcut); });
    return path;
}

std::vector<std::string> GetCdRom()
{
    return GetCdRom(ui::Yield);
}

std::vector<std::string> GetCdRom(const std::function<void()>& afterEachDrive)
{
    std::vector<std::string> letters;
    foundation::LoggingErrors("GetCdRom", [&] {
        for (const auto& drive : ScanDrives::All()) {
            if (drive.DriveType == foundation::kDriveCDRom)
                letters.push_back(std::string(1, drive.DriveLetter) + ":");
            afterEachDrive();
        }
    });
    return letters;
}

bool IsDeadTarget(const std::string& shortcutTarget, const std::vector<std::string>& cdRoms,
                  foundation::ShortcutReader& reader)
{
    auto onCdRom = [&](const std::string& cdRom) { return Holds(shortcutTarget, cdRom + "\\"); };
    if (std::any_of(cdRoms.begin(), cdRoms.end(), onCdRom) || Holds(shortcutTarget, "NODE") ||
        !Holds(shortcutTarget, "."))
        return false;
    // A target the code page cannot hold exactly is passed over: its best
    // fit names another file, and a "?" in place of a folder's character
    // makes the existence test fail. Its item list tells, where the target
    // holds a "?" and where it is about to be listed as missing.
    if (Holds(shortcutTarget, "?") && !reader.TargetHeldExactly())
        return false;
    return PathIsMissing(shortcutTarget) && reader.TargetHeldExactly();
}

std::string StripNulls(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

void FileTargetPath(ScanTarget& target, const std::string& shortcut, const std::string& shortcutTarget,
                    const std::string& section)
{
    foundation::LoggingErrors("FileTargetPath", [&] {
        // The whole row in one add: the table's window gets it at once.
        std::vector<std::string> row(kProblemFullKeyPath + 1);
        row[0] = section;
        row[kProblemKeyValue] = shortcutTarget + " -> " + shortcut;
        row[kProblemSection] = section;
        row[kProblemFullKeyPath] = shortcut;
        target.Problems().AddRow(std::move(row));
    });
}

}  // namespace registryscan
