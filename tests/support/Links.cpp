#include "support/Links.h"

#include <windows.h>

#include <stdexcept>

#include "foundation/ExactText.h"
#include "support/Files.h"

namespace support {

std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(const WCHAR*);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!toUnix)
        throw std::runtime_error("made drives need Wine");
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = toUnix(wide.c_str());
    if (!unix)
        throw std::runtime_error("no Unix path for " + windowsPath);
    std::string path(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

namespace {

// Runs a Unix command on `link` and waits until the link is there (`made`)
// or gone. Wine starts a Unix program given by its path on the drive that
// maps the Unix root, with Unix paths as arguments. It gives no handle to
// wait on, so the link is awaited. The command line is wide, so that a name
// reaches the program as the file system holds it.
void RunOnLink(const std::wstring& command, const std::string& link, bool made)
{
    std::wstring line = command + L" \"" + foundation::WideText(UnixPath(link)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("cannot start a Unix command for " + link);
    for (HANDLE handle : {process.hThread, process.hProcess})
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    auto there = [&] { return GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES; };
    for (int wait = 0; wait < 500 && there() != made; ++wait)
        Sleep(10);
    if (there() != made)
        throw std::runtime_error((made ? "cannot make the link " : "cannot remove the link ") + link);
}

// Runs ln -s with `target` as given (a Unix path, or a name beside the link).
void MakeLinkTo(const std::wstring& target, const std::string& link)
{
    RunOnLink(L"Z:\\bin\\ln -s \"" + target + L"\"", link, true);
}

void MakeLink(const std::string& link, const std::string& target)
{
    MakeLinkTo(foundation::WideText(UnixPath(target)), link);
}

}  // namespace

void MakeFolderLink(const std::string& link, const std::string& target)
{
    MakeLink(link, target);
}

void SwapFolderForLink(const std::string& folder, const std::string& target)
{
    if (!MoveFileA(folder.c_str(), (folder + " (moved)").c_str()))
        throw std::runtime_error("cannot move the folder " + folder);
    MakeLink(folder, target);
}

void MakeFileLink(const std::string& link, const std::string& target)
{
    if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw std::runtime_error("no file to link to: " + target);
    MakeLink(link, target);
}

void RemoveLink(const std::string& link)
{
    RunOnLink(L"Z:\\bin\\rm -f", link, false);
}

void MakeFileLinkBeside(const std::string& link, const std::wstring& name)
{
    MakeLinkTo(name, link);
}

void MakeWideNamedFile(const std::string& folder, const std::wstring& name, const std::string& contents)
{
    std::wstring path(folder.begin(), folder.end());
    path += L"\\" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot make a wide-named file in " + folder);
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != contents.size())
        throw std::runtime_error("cannot write a wide-named file in " + folder);
}

const char* PlantedLinks::Describe(Kind kind)
{
    switch (kind) {
    case Kind::ToAFile:
        return "a link to a file";
    case Kind::ToAFolder:
        return "a link to a folder";
    case Kind::ToAMissingFile:
        return "a link to a missing file";
    case Kind::OtherName:
        return "another name of a file";
    }
    return "";
}

PlantedLinks::PlantedLinks()
{
    WriteFile(outside_ / "secret.txt", "secret");
    MakeFolder(outside_ / "sub");
}

PlantedLinks::~PlantedLinks()
{
    // A link to a missing file reads as nothing there: its target is made
    // again, so that the link can be awaited as it goes.
    if (!Exists(outside_ / "gone.txt"))
        WriteFile(outside_ / "gone.txt", "");
    for (const auto& [name, kind] : planted_) {
        try {
            RemoveLink(name);
        } catch (...) {
        }
    }
}

void PlantedLinks::Plant(const std::string& name, Kind kind)
{
    switch (kind) {
    case Kind::ToAFile:
        MakeFileLink(name, outside_ / "secret.txt");
        break;
    case Kind::ToAFolder:
        MakeFolderLink(name, outside_ / "sub");
        break;
    case Kind::ToAMissingFile:
        WriteFile(outside_ / "gone.txt", "");
        MakeFileLink(name, outside_ / "gone.txt");
        if (!DeleteFileA((outside_ / "gone.txt").c_str()))
            throw std::runtime_error("cannot remove what the link leads to");
        break;
    case Kind::OtherName:
        if (!CreateHardLinkA(name.c_str(), (outside_ / "secret.txt").c_str(), nullptr))
            throw std::runtime_error("cannot make another name at " + name);
        break;
    }
    planted_.emplace_back(name, kind);
}

bool PlantedLinks::Untouched() const
{
    return NamesIn(outside_.Path()) == std::vector<std::string>{"secret.txt", "sub"} &&
           ReadFile(outside_ / "secret.txt") == "secret" && NamesIn(outside_ / "sub").empty();
}

}  // namespace support
