/*
 * Searches and cuts text by position; InStr's 0 for not found lies below every valid start, so Mid
 * turns a failed search into error 5 instead of a wrong cut.
 */
#include "registryscan/CheckText.h"

#include <windows.h>

#include "foundation/Error.h"

namespace registryscan {
namespace {

[[noreturn]] void RaiseInvalidCall()
{
    foundation::Raise(5, "Invalid procedure call or argument");
}

// Folds a to z only; other bytes must match exactly.
char Fold(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::size_t InStr(std::size_t from, std::string_view text, std::string_view marker)
{
    if (from < 1)
        RaiseInvalidCall();
    // In "abc", an empty marker from 4 gives 4, from 5 gives 0.
    if (marker.empty())
        return from <= text.size() + 1 ? from : 0;
    // Adding the marker's size, not subtracting it, keeps the unsigned bound from wrapping when
    // the marker is longer than the text.
    for (std::size_t i = from - 1; i + marker.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < marker.size() && Fold(text[i + k]) == Fold(marker[k]))
            ++k;
        if (k == marker.size())
            return i + 1;
    }
    return 0;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && InStr(a, b) == 1;
}

std::string Left(const std::string& text, long n)
{
    if (n < 0)
        RaiseInvalidCall();
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string Mid(const std::string& text, long start)
{
    if (start < 1)
        RaiseInvalidCall();
    if (static_cast<std::size_t>(start) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(start) - 1);
}

std::string Mid(const std::string& text, long start, long length)
{
    if (length < 0)
        RaiseInvalidCall();
    return Left(Mid(text, start), length);
}

std::string Trim(const std::string& text)
{
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FromDriveLetter(const std::string& text)
{
    // In "x C:\a" the marker is at 4, so the cut starts at 3; without a marker the start is -1,
    // which Mid refuses.
    return Mid(text, static_cast<long>(InStr(text, ":\\")) - 1);
}

}  // namespace registryscan
