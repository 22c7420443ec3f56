// How a file's full path names its entry in an archive, and back. An entry
// is named by the path with the drive letter as its first part, "/" between
// the parts: "C:\Users\x\Desktop\a.lnk" is "C/Users/x/Desktop/a.lnk". The
// restore names no target folder, so the name alone says where the file
// goes back.
#pragma once

#include <string>

namespace zip {

// The entry name of a plain full path on a drive letter ("\" or "/" between
// its parts; the letter comes out in capitals). Empty text when the path is
// anything else: relative, a drive or root alone, a network or device path,
// a part that is empty, "." or "..", ends in a dot or blank, holds ":" or a
// character no file name may hold, or is a device name (CON, NUL, COM1...);
// or when it is MAX_PATH characters or longer. `why`, when given, then
// tells the reason.
std::string EntryNameForPath(const std::string& path, std::string* why = nullptr);

// The full path an entry name stands for ("C/Users/x/a.lnk" is
// "C:\Users\x\a.lnk"). Empty text when the name is refused: it must be a
// letter, "/" and one or more parts that would pass EntryNameForPath, with
// "/" as its only separator; so "..", a root ("/x", "C:/x"), a network
// prefix ("//server"), a backslash, ":" past the letter, a folder entry
// ("C/x/") and every absolute form are refused. `why` tells the reason.
std::string PathForEntryName(const std::string& name, std::string* why = nullptr);

}  // namespace zip
