#include "foundation/Shortcut.h"

#include <windows.h>
#include <shlwapi.h>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/ExactText.h"

namespace foundation {
namespace {

void Check(HRESULT hr)
{
    if (FAILED(hr))
        RaiseLastError(static_cast<unsigned long>(hr));
}

// No shortcut is this large: a file that is, is not read into memory.
constexpr LONGLONG kLargestShortcut = 1 << 20;

}  // namespace

std::string ShortcutTargetPath(const std::string& shortcutFile)
{
    return ShortcutReader().TargetPath(shortcutFile);
}

std::string ShortcutReader::TargetPath(const std::string& shortcutFile)
{
    if (!FileExists(shortcutFile))
        return {};
    std::string target = TargetPathOfFoundFile(shortcutFile);
    return TargetHeldExactly() ? target : std::string();
}

void ShortcutReader::DropLink()
{
    file_.reset();
    stream_.reset();
    link_.reset();
}

void ShortcutReader::MakeLink()
{
    if (link_)
        return;
    Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link_.put_void()));
    try {
        Check(link_->QueryInterface(IID_IPersistFile, file_.put_void()));
        Check(link_->QueryInterface(IID_IPersistStream, stream_.put_void()));
    } catch (...) {
        DropLink();
        throw;
    }
}

std::string ShortcutReader::TargetPathOfFoundFile(const std::string& shortcutFile)
{
    MakeLink();
    wchar_t wide[MAX_PATH] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, shortcutFile.c_str(), -1, wide, MAX_PATH))
        Raise(76, "Path not found");
    HRESULT loaded = file_->Load(wide, STGM_READ);
    if (FAILED(loaded)) {
        // A file the object could not load may leave part of the last
        // shortcut in it: the next read starts from a fresh object.
        DropLink();
        Check(loaded);
    }
    return LoadedTarget();
}

std::string ShortcutReader::TargetPathOfOpenFile(HANDLE file)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size))
        RaiseLastError(::GetLastError());
    if (size.QuadPart > kLargestShortcut)
        Raise(7, "Out of memory: no shortcut is that large");
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!::SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
        !::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        RaiseLastError(::GetLastError());
    bytes.resize(read);
    ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (!stream)
        Raise(7, "Out of memory");
    MakeLink();
    HRESULT loaded = stream_->Load(stream.get());
    if (FAILED(loaded)) {
        DropLink();  // a fresh object for the next read, as above
        Check(loaded);
    }
    return LoadedTarget();
}

std::string ShortcutReader::LoadedTarget()
{
    // GetPath gives the stored target; Resolve would report a missing target
    // as found on some systems, so the target is never resolved here.
    wchar_t target[MAX_PATH] = {};
    Check(link_->GetPath(target, MAX_PATH, nullptr, 0));
    return ExactAnsi(target).value_or(std::string());
}

// The item list is read through the shell's folders, which costs more than
// the rest of the read: a walk asks for it only where it judges.
bool ShortcutReader::TargetHeldExactly()
{
    PIDLIST_ABSOLUTE list = nullptr;
    if (!link_ || FAILED(link_->GetIDList(&list)) || !list)
        return true;
    wchar_t path[MAX_PATH] = {};
    bool found = SHGetPathFromIDListW(list, path) != FALSE;
    CoTaskMemFree(list);
    return !found || ExactAnsi(path).has_value();
}

}  // namespace foundation
