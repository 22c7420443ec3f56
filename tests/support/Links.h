// Folder links for tests, and the Unix side of the prefix they need.
//
// Wine shows a Unix symbolic link as a folder with the reparse-point
// attribute, as Windows shows a junction or a folder link; the system's own
// CreateSymbolicLinkA does nothing under Wine, so tests make the Unix link.
#pragma once

#include <string>

namespace support {

// The Unix path of a path of the prefix (Wine only; throws elsewhere).
std::string UnixPath(const std::string& windowsPath);

// Makes `link` a link to the folder `target` (both must be on the prefix's
// drives; `link` must not exist).
void MakeFolderLink(const std::string& link, const std::string& target);

}  // namespace support
