// Temporary folders and small file helpers for tests.
#pragma once

#include <string>
#include <vector>

namespace support {

// A fresh folder under the prefix's temporary folder (or in the folder
// `within`), removed with all its contents when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& within = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "\\" + relative
    std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }
    // Removes what the folder holds now; the folder itself then stays when
    // the object goes, so that no folder made later takes its identity.
    void KeepEmptied();

private:
    std::string path_;
    bool kept_ = false;
};

// The Windows path of a Linux path (a file of the sources or the build tree,
// as CMake gives it): Z: maps the Linux root in the test prefix.
std::string WindowsPath(const std::string& linuxPath);

void WriteFile(const std::string& path, const std::string& contents);
std::string ReadFile(const std::string& path);
// Lines split at "\r\n"; a final line break ends the last line.
std::vector<std::string> ReadLines(const std::string& path);
void MakeFolder(const std::string& path);
bool Exists(const std::string& path);
// The names in `folder` (files and folders, not "." and ".."), sorted.
std::vector<std::string> NamesIn(const std::string& folder);
// Removes a folder tree without following links or junctions out of it.
void RemoveTree(const std::string& path);
// The path by its short (8.3) names, as GetShortPathNameA gives it; the path
// itself when that fails.
std::string ShortPath(const std::string& path);

// Makes `path` the current folder for the object's life; a relative path is
// then taken from there.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& path);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string previous_;
};

}  // namespace support
