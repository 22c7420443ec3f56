#include "support/Files.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "foundation/ExactText.h"

namespace support {

namespace {

// Whether the folder's final path has the drive letter its path has.
bool NamedByItsOwnDrive(const std::string& folder)
{
    HANDLE opened = CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    char finalPath[MAX_PATH + 8] = {};
    DWORD length = GetFinalPathNameByHandleA(opened, finalPath, sizeof finalPath, 0);
    CloseHandle(opened);
    const std::string text(finalPath, length < sizeof finalPath ? length : 0);
    const std::size_t drive = text.rfind(R"(\\?\)", 0) == 0 ? 4 : 0;
    return folder.size() < 2 || folder[1] != ':' ||
           (text.size() > drive + 1 && text[drive + 1] == ':' &&
            std::toupper(static_cast<unsigned char>(text[drive])) == std::toupper(static_cast<unsigned char>(folder[0])));
}

}  // namespace

TempFolder::TempFolder(const std::string& within)
{
    static std::mt19937 draw{std::random_device{}()};
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string base = within.empty() ? std::string(temp) : within;
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    for (int attempt = 0;; ++attempt) {
        // Eight characters, so that the name is its own short name. Wine
        // makes a longer name's short one from its first four letters and a
        // hash of fifteen bits, and finds a short name by the first entry of
        // the folder that matches it: among the hundreds of temporary folders
        // of a run two would share one, and a path by short names could lead
        // into another test's folder. The name is drawn at random (a count
        // by process id would soon meet the folders that earlier processes
        // with that id left); one taken already is passed over.
        char name[16];
        std::snprintf(name, sizeof name, "br%06x", static_cast<unsigned>(draw() & 0xFFFFFF));
        path_ = base + "\\" + name;
        // Wine keeps a drive in each process's table of drives, by its root
        // folder's inode, for up to a second after the drive went: a folder
        // that took that inode meanwhile would be named by the gone letter
        // (support/Drives.cpp), so it is passed over.
        if (CreateDirectoryA(path_.c_str(), nullptr) && NamedByItsOwnDrive(path_))
            return;
        if (attempt > 1000)
            throw std::runtime_error("cannot make a temporary folder");
    }
}

TempFolder::~TempFolder()
{
    if (!kept_)
        RemoveTree(path_);
}

std::string WindowsPath(const std::string& linuxPath)
{
    std::string path = "Z:" + linuxPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << contents;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::string text = ReadFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void MakeFolder(const std::string& path)
{
    for (size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\')
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Wide calls, so that a name the ANSI code page would turn into a path (a
// fullwidth reverse solidus becomes a backslash) is removed by its own name.
void RemoveTreeW(const std::wstring& path);

void RemoveContentsW(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            RemoveTreeW(folder + L"\\" + name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

void RemoveTreeW(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveContentsW(path);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryW(path.c_str());
    } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileW(path.c_str()))
            RemoveDirectoryW(path.c_str());
    }
}

}  // namespace

void RemoveTree(const std::string& path)
{
    if (!path.empty())
        RemoveTreeW(foundation::WideText(path));
}

void TempFolder::KeepEmptied()
{
    RemoveContentsW(foundation::WideText(path_));
    kept_ = true;
}

std::string ShortPath(const std::string& path)
{
    DWORD size = GetShortPathNameA(path.c_str(), nullptr, 0);
    std::string shortPath(size, '\0');
    DWORD length = size ? GetShortPathNameA(path.c_str(), shortPath.data(), size) : 0;
    if (length == 0 || length >= size)
        return path;
    shortPath.resize(length);
    return shortPath;
}

ScopedCurrentFolder::ScopedCurrentFolder(const std::string& path)
{
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    previous_.assign(size, '\0');
    previous_.resize(GetCurrentDirectoryA(size, previous_.data()));
    if (!SetCurrentDirectoryA(path.c_str()))
        throw std::runtime_error("cannot make " + path + " the current folder");
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    SetCurrentDirectoryA(previous_.c_str());
}

}  // namespace support
