/*
 * Throws numbered errors and, inside a handler, turns whatever was thrown back into one.
 */
#include "foundation/Error.h"

#include <windows.h>

#include <exception>

namespace foundation {

void Raise(std::int32_t number, std::string description)
{
    throw Error(number, std::move(description));
}

void RaiseLastError(unsigned long code)
{
    // A code above 0x7FFFFFFF turns negative: 0x80070005 becomes -2147024891.
    throw Error(static_cast<std::int32_t>(code), SystemMessage(code));
}

Error CurrentError()
{
    try {
        // Needs an exception being handled: outside a catch block this rethrow ends the program.
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::exception& e) {
        return Error(kErrInternal, e.what());
    } catch (...) {
        return Error(kErrInternal, "Internal error");
    }
}

std::string SystemMessage(unsigned long code)
{
    char buffer[512] = {};
    // Inserts such as %1 stay as text, since no arguments are passed; on failure n is 0 and the
    // text empty.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                             buffer, sizeof buffer, nullptr);
    std::string text(buffer, n);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace foundation
