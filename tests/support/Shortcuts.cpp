#include "support/Shortcuts.h"

#include <windows.h>
#include <shlobj.h>

#include <stdexcept>

#include "foundation/Handles.h"
#include "support/Files.h"

namespace support {

void SaveShortcut(const std::string& file, const std::string& target)
{
    bool made = !target.empty() && !Exists(target);
    if (made)
        WriteFile(target, "x");
    foundation::ComScope com;
    foundation::ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void())))
        throw std::runtime_error("no shell link object");
    if (!target.empty() ? FAILED(link->SetPath(target.c_str())) : FAILED(link->SetDescription("no target")))
        throw std::runtime_error("cannot set the shortcut's target " + target);
    foundation::ComPtr<IPersistFile> persist;
    link->QueryInterface(IID_IPersistFile, persist.put_void());
    std::wstring wide(file.begin(), file.end());
    if (FAILED(persist->Save(wide.c_str(), TRUE)))
        throw std::runtime_error("cannot save " + file);
    if (made)
        DeleteFileA(target.c_str());
}

}  // namespace support
