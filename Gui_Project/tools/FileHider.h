// Hiding files in "Private Bin" (the program folder's private folder) and
// putting them back. The register "Hidenfiles.dat" in that folder gets one
// line per hide, the file's path before it was hidden; it is only appended
// to, never rewritten. Beside it, in the bin's folder "Places", a record per
// hide keeps where the file's folder really was (its final path), so that
// Unhide puts it back only there.
#pragma once

#include <string>
#include <vector>

#include "foundation/ListedFile.h"

namespace tools {

// The program folder's "\Private Bin", without a trailing backslash.
std::string PrivateBin();
// "Private Bin\Hidenfiles.dat" in the program folder.
std::string HiddenRegister();
// "Private Bin\Places\Hidenplaces.dat": one line per hide, the register's
// line, a tab, and the final path the file's folder had then.
std::string HiddenPlaces();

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
    NameNotHeld,         // a file whose name the code page cannot hold is not hidden: it
                         // would come back by its short name
};

// Moves the file at `row` into the private folder, then appends its path to
// the register. The path is taken as the system takes it: full and long,
// trailing dots and spaces dropped (a row "x.txt." hides "x.txt", by that
// name). The file is moved only when it is where `listedAt` says (its place
// when its row was added: foundation/ListedFile.h), through the handle that
// was checked there (foundation::ListedFile::MoveTo: a copy, checked to be in
// the bin, and the file deleted). The place and the line are written once
// the copy is made, before the file leaves: when they cannot be, the copy
// goes and the file stays, so no file sits in the bin without its line; a
// move that fails before that writes no line. A path
// in the private folder, or a file named like the register, is refused: its
// line would send an Unhide back into the folder.
// A file whose own name the code page cannot hold, which the row names by
// its short form, is refused too: moved and put back by that form, it would
// lose its name. A folder on the path named by its short form names the very
// folder, and the line keeps that form.
HideResult ToggleArchiveBit(const std::string& row, const std::string& listedAt);

// Moves the hidden file `filespec`, listed from `bin` (the private folder's
// start as its files were listed, HiddenFilesStart), back to the path of the
// newest register line with its name, passing over lines that point into
// the private folder, and only into the folder it was hidden from: the final
// path its record keeps, or for a line without a record (hidden before the
// records were kept) a folder that is no link and lies under none. False,
// with everything left as it was, when the file is not in the private folder
// where it led as the files were listed (a link there to another file is
// not, nor a file the folder leads to since), no line names it, the line is
// not a full path, or something stands at that path already (nothing is
// overwritten); the error log tells why when the line names no such folder
// now, or the move fails.
bool unhiden(const std::string& filespec, const foundation::WalkStart& bin);

// Whether `path` names a file directly inside the private folder.
bool InPrivateBin(const std::string& path);

// The full paths of the files in the private folder (not in folders below
// it, not the register), in the order the folder gives them.
std::vector<std::string> HiddenFiles();
// Where the private folder leads now: taken before HiddenFiles lists it, and
// kept for the Unhide of what it lists. None (an empty final path) when the
// folder is a link: nothing is unhidden from where it leads.
foundation::WalkStart HiddenFilesStart();

}  // namespace tools
