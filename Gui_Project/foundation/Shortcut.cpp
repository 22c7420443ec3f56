#include "foundation/Shortcut.h"

#include <windows.h>
#include <shlobj.h>

#include "foundation/Drives.h"
#include "foundation/Error.h"
#include "foundation/Handles.h"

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
    if (!FileExists(shortcutFile))
        return {};
    ComScope com;
    ComPtr<IShellLinkA> link;
    Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void()));
    ComPtr<IPersistFile> file;
    Check(link->QueryInterface(IID_IPersistFile, file.put_void()));
    wchar_t wide[MAX_PATH] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, shortcutFile.c_str(), -1, wide, MAX_PATH))
        Raise(76, "Path not found");
    Check(file->Load(wide, STGM_READ));
    // GetPath gives the stored target; Resolve would report a missing target
    // as found on some systems, so the target is never resolved here.
    char target[MAX_PATH] = {};
    Check(link->GetPath(target, MAX_PATH, nullptr, 0));
    return target;
}

}  // namespace foundation
