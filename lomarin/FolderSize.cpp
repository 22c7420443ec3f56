#include "FolderSize.h"

#include <windows.h>

#include <vector>

#include "foundation/Handles.h"

namespace lomarin {
namespace {

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

void CalcFolderSize(const std::string& folder, unsigned long long& total)
{
    if (folder.empty())
        return;

    // Folders still to list; a stack rather than recursion, so that a deep
    // tree cannot exhaust the program's stack.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        std::string current = std::move(pending.back());
        pending.pop_back();

        WIN32_FIND_DATAA entry;
        foundation::FindHandle find(FindFirstFileA((current + "\\*.*").c_str(), &entry));
        if (!find)
            continue;
        do {
            if (IsDotEntry(entry.cFileName))
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A link or junction may lead out of the folder, or back
                // into it: it is not walked.
                if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    pending.push_back(current + "\\" + entry.cFileName);
                continue;
            }
            total += (static_cast<unsigned long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        } while (FindNextFileA(find.get(), &entry));
    }
}

}  // namespace lomarin
