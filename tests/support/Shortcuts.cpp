#include "support/Shortcuts.h"

#include <windows.h>
#include <shlobj.h>

#include <stdexcept>

#include "foundation/ExactText.h"
#include "foundation/Handles.h"

namespace support {

void SaveShortcut(const std::string& file, const std::string& target)
{
    SaveShortcut(file, foundation::WideText(target));
}

void SaveShortcut(const std::string& file, const std::wstring& target)
{
    bool made = !target.empty() && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (made) {
        HANDLE created = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
        if (created == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot make the shortcut's target for " + file);
        CloseHandle(created);
    }
    foundation::ComScope com;
    foundation::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
        throw std::runtime_error("no shell link object");
    if (!target.empty() ? FAILED(link->SetPath(target.c_str())) : FAILED(link->SetDescription(L"no target")))
        throw std::runtime_error("cannot set the target of " + file);
    foundation::ComPtr<IPersistFile> persist;
    link->QueryInterface(IID_IPersistFile, persist.put_void());
    if (FAILED(persist->Save(foundation::WideText(file).c_str(), TRUE)))
        throw std::runtime_error("cannot save " + file);
    if (made)
        DeleteFileW(target.c_str());
}

}  // namespace support
