// The cleaner benchmark's fixture, which the one-click benchmark shares: a
// fixed drive (D: unless told) with 100,000 files in nested folders (100
// folders of 10 subfolders of 100 files), one in twenty a junk file.
#pragma once

#include <string>
#include <vector>

#include "support/Drives.h"

namespace bench {

class JunkTree {
public:
    static constexpr int kFolders = 100;
    static constexpr int kSubfolders = 10;
    static constexpr int kFilesPerFolder = 100;  // one in twenty junk

    explicit JunkTree(char letter = 'D');

    std::string Root() const { return drive_.Root(); }
    // The junk files' paths.
    const std::vector<std::string>& Junk() const { return junk_; }

    // Writes a file of four bytes at `path` (anew when it is there).
    static void MakeFile(const std::string& path);
    // Copies vesk.dll from beside this program into `programFolder`, where
    // the search looks for it.
    static void CopyVeskInto(const std::string& programFolder);

private:
    support::ScopedDrive drive_;
    std::vector<std::string> junk_;
};

}  // namespace bench
