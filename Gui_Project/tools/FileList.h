// The file list that the file hider and the shredder share: rows of full
// paths added through the open-file dialog or dropped from the shell, each
// path listed once (compared exactly, case counting). Each row's key is
// where its file was when the row was added (foundation::FilePlace; empty
// for a link to a file or a file that was not there): Hide and the shredder
// act on a row's file only there.
#pragma once

#include <string>
#include <vector>

#include "ui/CommonDialog.h"
#include "ui/ListView.h"

namespace tools {

// Asks the open-file dialog for files (several may be chosen) and adds a row
// for each, lower-cased. A cancel or any other failure ends the adding in
// silence; a path already listed shows "Selected File is already Existing"
// and ends it there, so the paths after it are not added.
void AddFromDialog(ui::ListView& list, ui::CommonDialog& dialog);

// Adds the dropped paths as dropped, in order; a path already listed shows
// "This File is already Existing" and ends the adding there. An error shows
// the error box.
void AddDropped(ui::ListView& list, const std::vector<std::string>& paths);

// Whether the row's path was taken exactly. The dialog and a drop give a
// name the ANSI code page cannot hold exactly by its short form, and, where
// it has none, each character the code page lacks as "?" (never its best
// fit, which could name another file: "Łog.txt" as "Log.txt"); no file name
// holds "?", so such a row names no file and is refused as a row that
// cannot be shredded or hidden.
bool TakenExactly(const std::string& row);

// The paths that a dialog's file name stands for: one piece is a full path;
// otherwise the folder and the names, joined by "\" (also after a root's
// own one). Every piece lower-cased.
std::vector<std::string> DialogPaths(const std::string& fileName);

}  // namespace tools
