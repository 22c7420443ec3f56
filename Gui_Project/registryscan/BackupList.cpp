#include "registryscan/BackupList.h"

#include <windows.h>

#include "foundation/Error.h"
#include "foundation/FolderListing.h"
#include "foundation/IniFile.h"
#include "foundation/ListedFile.h"
#include "registryscan/BackupFile.h"
#include "registryscan/BackupName.h"
#include "ui/Driver.h"

namespace registryscan {
namespace {

std::string TimeOf(const std::string& path)
{
    foundation::cINIfile ini;
    ini.Path(path);
    ini.Section(kBackupInfoSection);
    ini.Key(kTimeKey);
    return ini.Value();
}

// Deletes the file when it is there, through the handle that found it where
// the listing found it. A link there is never deleted (DeleteFileA would
// delete the file it leads to), nor a file the folder leads to since it was
// listed: each counts as a file that cannot be deleted.
void DeleteIfThere(const std::string& path, const foundation::WalkStart& listedIn)
{
    if (!PathIsTaken(path))
        return;
    foundation::ListedFile file(path, listedIn, DELETE);
    if (file.Elsewhere())
        foundation::RaiseLastError(ERROR_ACCESS_DENIED);
    if (!(file.Listed() && file.Delete()))
        foundation::RaiseLastError(file.Error());
}

}  // namespace

std::vector<ListedBackup> ListBackups(const std::string& folder)
{
    std::vector<ListedBackup> listed;
    foundation::FolderListing listing(folder + "\\", "*.BKP");
    if (!listing.Opened())
        return listed;
    do {
        const WIN32_FIND_DATAA& found = listing.Entry();
        ui::Yield();
        // Hidden files are listed; system files and folders are not.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY))
            continue;
        std::string name = found.cFileName;
        if (!IsListedBackupName(name))
            continue;
        std::string path = folder + "\\" + name;
        listed.push_back({name, TimeOf(path), path});
    } while (listing.Next());
    return listed;
}

void DeleteBackupPair(const std::string& backupFile, const foundation::WalkStart& listedIn)
{
    DeleteIfThere(backupFile, listedIn);
    DeleteIfThere(ArchivePathFor(backupFile), listedIn);
}

}  // namespace registryscan
