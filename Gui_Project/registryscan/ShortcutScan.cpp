#include "registryscan/ShortcutScan.h"

#include <windows.h>

#include <vector>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/FolderLinks.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/PathHelpers.h"
#include "foundation/Shortcut.h"
#include "registryscan/CheckText.h"
#include "registryscan/PathExists.h"
#include "registryscan/ScanState.h"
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

// One drive's walk: where its rows go, the CD-ROM drive whose targets are
// never judged (asked once for the walk: drives do not come and go between
// two files), and the one reader of all its shortcuts.
struct DriveWalk {
    ScanTarget& target;
    const std::string& section;
    std::string cdRom;
    foundation::ShortcutReader& shortcuts;
};

void TestShortcut(const DriveWalk& walk, const std::string& file, const std::string& name)
{
    if (!SameNoCase(foundation::GetFileExtension(name), "lnk") || InPassedOverFolder(file))
        return;
    std::string shortcutTarget = GetTarget(walk.shortcuts, file);
    if (Holds(shortcutTarget, walk.cdRom + "\\") || Holds(shortcutTarget, "NODE") || !Holds(shortcutTarget, "."))
        return;
    if (PathIsMissing(shortcutTarget))
        FileTargetPath(walk.target, file, shortcutTarget, walk.section);
}

void WalkFolder(const DriveWalk& walk, std::string folder);

}  // namespace

void GetAllHardDrives(ScanTarget& target, const std::string& section)
{
    foundation::LoggingErrors("GetAllHardDrives", [&] {
        ui::ListView& sections = target.Sections();
        for (const auto& drive : foundation::Drives()) {
            if (drive.DriveType == foundation::kDriveFixed) {
                std::string driveName = "Drive " + std::string(1, drive.DriveLetter) + ":";
                for (int row = 0; row < sections.Count(); ++row) {
                    if (StopScanning)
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
        if (StopScanning)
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
        {
            WIN32_FIND_DATAA entry;
            foundation::FindHandle search(::FindFirstFileA((folder + "*").c_str(), &entry));
            for (bool more = static_cast<bool>(search); more; more = ::FindNextFileA(search.get(), &entry) != 0) {
                // The pump runs once for every entry, and a stop is seen at the next one.
                ui::Yield();
                if (StopScanning)
                    return;
                std::string name = StripNulls(std::string(entry.cFileName, sizeof entry.cFileName));
                if (name == "." || name == "..")
                    continue;
                std::string path = folder + name;
                DWORD attributes = ::GetFileAttributesA(path.c_str());  // a failed read sets every bit
                if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                    // A folder link or junction leads out of the tree: never entered.
                    if (foundation::IsFolderLink(entry))
                        continue;
                    if (subfolders.size() == kMostSubfolders)
                        foundation::Raise(6, "Overflow");
                    subfolders.push_back(name);
                } else if (attributes & kExaminedAttributes) {
                    walk.target.ShowValue(path);
                    TestShortcut(walk, path, name);
                }
            }
        }
        for (const std::string& name : subfolders) {
            WalkFolder(walk, folder + name + "\\");
            if (StopScanning)
                return;
            ui::Yield();
        }
    });
}

}  // namespace

std::string GetTarget(const std::string& shortcut)
{
    foundation::ShortcutReader reader;
    return GetTarget(reader, shortcut);
}

std::string GetTarget(foundation::ShortcutReader& reader, const std::string& shortcut)
{
    std::string path;
    foundation::LoggingErrors("GetTarget", [&] { path = reader.TargetPath(shortcut); });
    return path;
}

std::string GetCdRom()
{
    std::string letter;
    foundation::LoggingErrors("GetCdRom", [&] {
        for (const auto& drive : foundation::Drives()) {
            if (drive.DriveType == foundation::kDriveFixed || drive.DriveType == foundation::kDriveCDRom)
                letter = std::string(1, drive.DriveLetter) + ":";
            ui::Yield();
        }
    });
    return letter;
}

std::string StripNulls(const std::string& text)
{
    return text.substr(0, text.find('\0'));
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
