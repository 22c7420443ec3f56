/*
 * Trims, splits and queries path and command-line text for callers that compare the results
 * exactly. Most functions declare an empty or zero result outside a lambda, run the work in
 * LoggingErrors under a label, then return that result, so a bare return inside the lambda yields
 * the empty answer. RemoveArguments cuts through TextBefore, which trims with RemoveEnter. Nothing
 * is kept between calls; GetNextToken alone changes its caller's text.
 */
#include "foundation/PathHelpers.h"

#include <cctype>
#include <utility>

#include "foundation/Handlers.h"

namespace foundation {
namespace {

// The first n characters of a folder buffer that a system call filled.
template <typename Call>
std::string SystemFolder(const char* text, Call call)
{
    std::string folder;
    LoggingErrors(text, [&] {
        char buffer[256] = {};
        UINT n = call(buffer, sizeof buffer);
        // The call gives 0 on failure and the size needed when the buffer is too small, so only a
        // smaller n counts characters really written.
        if (n < sizeof buffer)
            folder.assign(buffer, n);
    });
    return folder;
}

std::string TextBefore(const std::string& text, size_t position)
{
    return RemoveEnter(text.substr(0, position));
}

}  // namespace

std::string GetPathWithSlash(const std::string& path)
{
    std::string result;
    LoggingErrors("GetPathWithSlash", [&] {
        if (path.find_first_not_of(' ') == std::string::npos)
            return;
        // back() needs a non-empty path, which the blank test above ensures.
        result = path.back() == '\\' ? path : path + '\\';
    });
    return result;
}

std::string GetSystemDirectory()
{
    return SystemFolder("GetSystemDirectory", [](char* buffer, UINT size) { return ::GetSystemDirectoryA(buffer, size); });
}

std::string GetWindowsDirectory()
{
    return SystemFolder("GetWindowsDirectory",
                        [](char* buffer, UINT size) { return ::GetWindowsDirectoryA(buffer, size); });
}

std::string GetFileExtension(const std::string& name)
{
    std::string extension;
    LoggingErrors("GetFileExtension", [&] {
        for (size_t i = name.size(); i-- > 0;) {
            char c = name[i];
            if (c == '.') {
                extension = name.substr(i + 1);
                // tolower takes only unsigned char values or EOF; a plain char above 127 may be
                // negative.
                for (char& e : extension)
                    e = static_cast<char>(std::tolower(static_cast<unsigned char>(e)));
                return;
            }
            if (c == ':' || c == '\\')
                return;
        }
    });
    return extension;
}

std::string RemoveEnter(const std::string& text)
{
    std::string result;
    LoggingErrors("RemoveEnter", [&] {
        size_t first = text.find_first_not_of("\"\r ");
        if (first == std::string::npos)
            return;
        size_t last = text.find_last_not_of("\"\n ");
        // The two sets differ, so the ends can cross: for "\r\n" first is 1 and last is 0, and the
        // length below would wrap.
        if (last == std::string::npos || last < first)
            return;
        result = text.substr(first, last - first + 1);
    });
    return result;
}

std::string RemoveArguments(const std::string& commandLine)
{
    std::string candidate;
    size_t slash = commandLine.find('/');
    size_t comma = commandLine.find(',');
    if (slash != std::string::npos)
        candidate = TextBefore(commandLine, slash);
    // A comma wins even after a slash: "a.exe /x,1" gives "a.exe /x".
    if (comma != std::string::npos)
        candidate = TextBefore(commandLine, comma);
    return candidate.empty() ? commandLine : candidate;
}

std::string GetNextToken(std::string& text, char separator)
{
    size_t position = text.find(separator);
    if (position == std::string::npos)
        return std::exchange(text, std::string());
    std::string token = text.substr(0, position);
    text.erase(0, position + 1);
    return token;
}

std::string GetStrFromPtrA(const char* address)
{
    std::string copy;
    LoggingErrors("GetStrFromPtrA", [&] {
        if (address == nullptr)
            return;
        // lstrlenA leaves out the NUL; lstrcpyA writes it onto the string's own terminator.
        copy.assign(static_cast<size_t>(lstrlenA(address)), '\0');
        lstrcpyA(copy.data(), address);
    });
    return copy;
}

int SetTopMostWindow(HWND window, bool topMost)
{
    int result = 0;
    LoggingErrors("SetTopMostWindow(hWnd As Long, Topmost As Boolean) As Long", [&] {
        BOOL placed = SetWindowPos(window, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE);
        result = topMost ? placed : 0;
    });
    return result;
}

}  // namespace foundation
