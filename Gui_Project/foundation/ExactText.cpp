#include "foundation/ExactText.h"

#include <windows.h>

#include <cwchar>

namespace foundation {
namespace {

bool Utf8CodePage()
{
    return ::GetACP() == CP_UTF8;
}

// The flags that refuse a best fit: with UTF-8 every character has a form
// and only a lone surrogate fails; otherwise the used-default flag tells.
DWORD NoBestFit()
{
    return Utf8CodePage() ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
}

// Plain ASCII, which every ANSI code page holds as the same bytes: most
// names and texts are, and need no conversion call.
bool IsAscii(std::wstring_view wide)
{
    for (wchar_t c : wide)
        if (c >= 0x80)
            return false;
    return true;
}

}  // namespace

std::optional<std::string> ExactAnsi(std::wstring_view wide)
{
    if (IsAscii(wide))
        return std::string(wide.begin(), wide.end());
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultFlag = Utf8CodePage() ? nullptr : &usedDefault;
    const int wideLength = static_cast<int>(wide.size());
    int length = ::WideCharToMultiByte(CP_ACP, NoBestFit(), wide.data(), wideLength, nullptr, 0, nullptr,
                                       usedDefaultFlag);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    length = ::WideCharToMultiByte(CP_ACP, NoBestFit(), wide.data(), wideLength, ansi.data(), length, nullptr,
                                   usedDefaultFlag);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    ansi.resize(static_cast<std::size_t>(length));
    // It must read back as it was: no code page may map two characters to one.
    if (WideText(ansi) != wide)
        return std::nullopt;
    return ansi;
}

bool ExactAnsi(const wchar_t* wide, char* ansi, int size)
{
    std::optional<std::string> exact = ExactAnsi(std::wstring_view(wide));
    if (!exact || exact->find('\0') != std::string::npos || static_cast<int>(exact->size()) >= size)
        return false;
    exact->copy(ansi, exact->size());
    ansi[exact->size()] = '\0';
    return true;
}

std::string ShownAnsi(std::wstring_view wide)
{
    if (std::optional<std::string> exact = ExactAnsi(wide))
        return *exact;
    std::string shown;
    for (std::size_t at = 0; at < wide.size();) {
        // A surrogate pair is one character.
        std::size_t length = IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() &&
                                     IS_LOW_SURROGATE(wide[at + 1])
                                 ? 2
                                 : 1;
        shown += ExactAnsi(wide.substr(at, length)).value_or("?");
        at += length;
    }
    return shown;
}

int AnsiLength(std::wstring_view wide)
{
    if (IsAscii(wide))
        return static_cast<int>(wide.size());
    return ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
}

std::wstring WideText(std::string_view text)
{
    if (text.empty())
        return {};
    const int textLength = static_cast<int>(text.size());
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 0, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, wide.data(), length);
    return wide;
}

}  // namespace foundation
