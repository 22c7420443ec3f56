#include "liveupdate/InternetErrors.h"

#include <windows.h>
#include <wininet.h>

#include "foundation/Error.h"
#include "foundation/Handles.h"

namespace liveupdate {

std::string InternetErrorText(unsigned long code)
{
    char text[512] = {};
    DWORD length = 0;
    // WinINet loads at its first call: its texts may be asked for before.
    if (foundation::Library wininet{LoadLibraryA("wininet.dll")})
        length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, wininet.get(), code, 0,
                                text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    if (!message.empty())
        return message;
    message = foundation::SystemMessage(code);
    if (!message.empty())
        return message;
    // Wine's WinINet has no text for these; short enough for the live
    // update's status line.
    if (code == ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR)
        return "Redirect from https to http refused";
    if (code == ERROR_HTTP_REDIRECT_FAILED)
        return "Redirect to no web address, or too many";
    return message;
}

void RaiseInternetError(unsigned long code)
{
    foundation::Raise(static_cast<std::int32_t>(code), InternetErrorText(code));
}

}  // namespace liveupdate
