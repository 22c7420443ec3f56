// Folder and file links for tests, and the Unix side of the prefix they
// need.
//
// Wine shows a Unix symbolic link to a folder as a folder with the
// reparse-point attribute, as Windows shows a junction or a folder link; a
// link to a file it shows as a plain file, whose deletion deletes its target.
// The system's own CreateSymbolicLinkA does nothing under Wine, so tests make
// the Unix link. A test points a file link only at a file it made in its own
// temporary folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/Files.h"

namespace support {

// The Unix path of a path of the prefix (Wine only; throws elsewhere).
std::string UnixPath(const std::string& windowsPath);

// Makes `link` a link to the folder `target` (both must be on the prefix's
// drives; `link` must not exist).
void MakeFolderLink(const std::string& link, const std::string& target);
// Makes `link` a link to the file `target` (which must exist), likewise.
void MakeFileLink(const std::string& link, const std::string& target);

// Removes the link `link` itself (never what it leads to, which must be
// there while it goes: the link is awaited until it no longer opens).
void RemoveLink(const std::string& link);

// Makes `link` a link to the file `name` in its own folder (a wide name,
// which may hold characters the ANSI code page lacks; the file must exist).
void MakeFileLinkBeside(const std::string& link, const std::wstring& name);

// Swaps the folder `folder` for a link to the folder `target`, as someone
// may between a listing and the act on what it listed: the folder is
// renamed (its name followed by " (moved)") and the link made in its place.
void SwapFolderForLink(const std::string& folder, const std::string& target);

// Makes the file `name` (a wide name, which may hold characters the ANSI code
// page lacks) in `folder` with `contents`; throws when it cannot.
void MakeWideNamedFile(const std::string& folder, const std::wstring& name, const std::string& contents);

// The links someone may plant at the name of one of the program's own files
// in a folder others may write, and a folder outside for them to lead to,
// holding "secret.txt" ("secret") and an empty folder "sub". The links go
// when this does.
class PlantedLinks {
public:
    enum class Kind {
        ToAFile,         // a link to secret.txt
        ToAFolder,       // a link to sub
        ToAMissingFile,  // a link to "gone.txt", which is not there
        OtherName,       // a second name (a hard link) of secret.txt
    };
    static constexpr Kind kKinds[] = {Kind::ToAFile, Kind::ToAFolder, Kind::ToAMissingFile, Kind::OtherName};
    static const char* Describe(Kind kind);

    PlantedLinks();
    ~PlantedLinks();
    PlantedLinks(const PlantedLinks&) = delete;
    PlantedLinks& operator=(const PlantedLinks&) = delete;

    // Plants a link of `kind` at `name` (which must not exist).
    void Plant(const std::string& name, Kind kind);
    // Whether the outside folder is as it was made: the same names,
    // secret.txt's bytes, sub empty (and no gone.txt made).
    bool Untouched() const;

private:
    TempFolder outside_;
    std::vector<std::pair<std::string, Kind>> planted_;
};

}  // namespace support
