/*
 * Asks Windows for the host name, the user name and a library's version, through three functions
 * that share no state. winsock2.h has to come before windows.h, which could otherwise bring in the
 * older winsock.h and its clashing declarations.
 */
#include <winsock2.h>

#include "tools/MachineIdentity.h"

#include <windows.h>
#include <lmcons.h>
#include <shlwapi.h>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "tools/SystemTexts.h"

namespace tools {
namespace {

// The sockets layer, started for as long as it lives.
class Sockets {
public:
    Sockets()
    {
        WSADATA data;
        int result = ::WSAStartup(MAKEWORD(1, 1), &data);
        // WSAStartup returns its error code directly. When this raises, the destructor does not
        // run, so a failed start is not paired with a WSACleanup.
        if (result != 0)
            foundation::RaiseLastError(static_cast<unsigned long>(result));
    }
    ~Sockets() { ::WSACleanup(); }
    Sockets(const Sockets&) = delete;
    Sockets& operator=(const Sockets&) = delete;
};

}  // namespace

std::string LocalHostName()
{
    Sockets sockets;
    char name[256] = {};
    if (::gethostname(name, sizeof name) != 0)
        foundation::RaiseLastError(static_cast<unsigned long>(::WSAGetLastError()));
    return name;
}

std::string CurrentUserName()
{
    char name[UNLEN + 1] = {};
    DWORD size = sizeof name;
    ::GetUserNameA(name, &size);
    return name;
}

std::string BrowserVersion(const std::string& library)
{
    foundation::Library shell(::LoadLibraryA(library.c_str()));
    if (!shell)
        foundation::Raise(48, "Error in loading DLL");
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(shell.get()), "DllGetVersion")));
    if (!getVersion)
        foundation::Raise(453, "Can't find DLL entry point DllGetVersion in " + library);
    DLLVERSIONINFO version{};
    // DllGetVersion reads the size to know which form of the structure it may fill, so it is set
    // before the call.
    version.cbSize = sizeof version;
    getVersion(&version);
    return BrowserVersionText(version);
}

}  // namespace tools
