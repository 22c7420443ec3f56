// Hiding files in "Private Bin" (the program folder's private folder) and
// putting them back. The register "Hidenfiles.dat" in that folder gets one
// line per hide, the file's path before it was hidden; it is only appended
// to, never rewritten.
#pragma once

#include <string>
#include <vector>

#include "foundation/ListedFile.h"

namespace tools {

// The program folder's "\Private Bin", without a trailing backslash.
std::string PrivateBin();
// "Private Bin\Hidenfiles.dat" in the program folder.
std::string HiddenRegister();

// The text after the last "\" of `name`; `name` itself without one.
std::string getVdName(const std::string& name);

enum class HideResult {
    Hidden,
    NotFound,            // nothing at the path
    IsFolder,            // a folder (or a folder link) is not hidden
    IsLink,              // a link to a file, or a file no longer where it was listed, is not hidden
    NotMoved,            // the move failed (a file of that name in the bin, no access, no bin)
    RegisterNotWritten,  // the line could not be appended: the file was moved back
    AlreadyHidden,       // a path in the private folder (or below it) is not hidden again
    RegisterName,        // a file named like the register is not hidden
};

// Moves the file at `row` into the private folder, then appends its path to
// the register. The path is taken as the system takes it: full and long,
// trailing dots and spaces dropped (a row "x.txt." hides "x.txt", by that
// name). The file is moved only when it is where `listedAt` says (its place
// when its row was added: foundation/ListedFile.h), through the handle that
// was checked there; never across volumes. When the line cannot be appended the file goes back, so no file
// sits in the folder without its line; a failed move writes no line. A path
// in the private folder, or a file named like the register, is refused: its
// line would send an Unhide back into the folder.
HideResult ToggleArchiveBit(const std::string& row, const std::string& listedAt);

// Moves the hidden file `filespec`, listed from `bin` (the private folder's
// start as its files were listed, HiddenFilesStart), back to the path of
// the newest register line with its name, passing over lines that point
// into the private folder. False, with everything left as it was, when the
// file is not in the private folder where it led as the files were listed
// (a link there to another file is not, nor a file the folder leads to
// since), no line names it, the line is not a full path, or something
// stands at that path already (nothing is overwritten).
bool unhiden(const std::string& filespec, const foundation::WalkStart& bin);

// Whether `path` names a file directly inside the private folder.
bool InPrivateBin(const std::string& path);

// The full paths of the files in the private folder (not in folders below
// it, not the register), in the order the folder gives them.
std::vector<std::string> HiddenFiles();
// Where the private folder leads now: taken before HiddenFiles lists it, and
// kept for the Unhide of what it lists.
foundation::WalkStart HiddenFilesStart();

}  // namespace tools
