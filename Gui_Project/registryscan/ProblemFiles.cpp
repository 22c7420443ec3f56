/*
 * Decides whether a shortcut's path can go into a backup and be put back, answering with an empty
 * text for yes and a reason for no.
 */
#include "registryscan/ProblemFiles.h"

#include <windows.h>

#include "registryscan/CheckText.h"
#include "zip/ZipEntryNames.h"

namespace registryscan {

std::string FileRowProblem(const std::string& path)
{
    std::string why;
    if (zip::EntryNameForPath(path, &why).empty())
        return "not a plain full path (" + why + ")";
    if (path.size() < 4 || !SameNoCase(path.substr(path.size() - 4), ".lnk"))
        return "not a shortcut (\".lnk\") file";
    return {};
}

std::string LinkOnPath(const std::string& path)
{
    // The search starts past the drive's "C:\", so for C:\A\b.lnk only C:\A is tested, not the
    // file itself.
    for (std::size_t at = path.find_first_of("\\/", 3); at != std::string::npos;
         at = path.find_first_of("\\/", at + 1)) {
        std::string folder = path.substr(0, at);
        DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return folder + " is a link or junction";
    }
    return {};
}

}  // namespace registryscan
