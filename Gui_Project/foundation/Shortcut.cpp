#include "foundation/Shortcut.h"

#include <windows.h>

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

std::string ShortcutReader::TargetPathOfFoundFile(const std::string& shortcutFile)
{
    if (!file_) {
        link_.reset();
        Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link_.put_void()));
        Check(link_->QueryInterface(IID_IPersistFile, file_.put_void()));
    }
    wchar_t wide[MAX_PATH] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, shortcutFile.c_str(), -1, wide, MAX_PATH))
        Raise(76, "Path not found");
    HRESULT loaded = file_->Load(wide, STGM_READ);
    if (FAILED(loaded)) {
        // A file the object could not load may leave part of the last
        // shortcut in it: the next read starts from a fresh object.
        file_.reset();
        link_.reset();
        Check(loaded);
    }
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
