// The byte total of every file below a folder.
#pragma once

#include <string>

namespace lomarin {

// Adds the sizes of all files below `folder`, hidden and system files
// included, to `total`. Folder links and junctions are not entered, so the
// walk stays inside the folder and always ends; a folder that cannot be
// listed adds nothing; an empty path adds nothing.
void CalcFolderSize(const std::string& folder, unsigned long long& total);

}  // namespace lomarin
