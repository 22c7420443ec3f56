/*
 * Converts between full paths and entry names that hold the drive as their first part:
 * c:\Data\a.txt becomes C/Data/a.txt, and that becomes C:\Data\a.txt. Both directions check the
 * start themselves and leave the rest to Rebuild, which tests each part and joins them with the
 * other separator. A refusal returns empty text and puts the reason in `why` unless that is null.
 */
#include "zip/ZipEntryNames.h"

#include <windows.h>

#include <array>
#include <string_view>

namespace zip {
namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// CON, CON.txt and "CON " all open the console, wherever they lie.
bool IsDeviceName(std::string_view part)
{
    // Cut at the first dot, then stripped of blanks: "con .txt" becomes "con " and then "CON".
    std::string base(part.substr(0, part.find('.')));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = Upper(c);
    static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (auto name : plain)
        if (base == name)
            return true;
    // The length is tested first, so base[3] exists. COM1 to COM9 match; COM0 and COM10 do not.
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

// Empty text when the part may name a file or folder, else the reason.
std::string PartProblem(std::string_view part)
{
    if (part.empty())
        return "an empty part";
    // Catches "." and "..", which would lead to another folder instead of naming something.
    if (part.find_first_not_of('.') == std::string_view::npos)
        return "a part \"" + std::string(part) + "\"";
    for (char c : part) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass for a control
        // character without the cast.
        if (static_cast<unsigned char>(c) < 0x20)
            return "a control character";
        // PathForEntryName splits at "/" only, so a backslash within an entry name is caught here.
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return "the character '" + std::string(1, c) + "'";
    }
    // Windows drops these endings, so two different names would open the same file.
    if (part.back() == '.' || part.back() == ' ')
        return "a part that ends in a dot or blank";
    if (IsDeviceName(part))
        return "the device name \"" + std::string(part) + "\"";
    return {};
}

// Checks the parts of `rest` (what follows the drive), split at any of
// `separators`, and joins them with `joiner` after `drive`.
std::string Rebuild(char letter, const char* driveText, std::string_view rest, std::string_view separators,
                    char joiner, std::string* why)
{
    auto refuse = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return std::string();
    };
    std::string out(1, Upper(letter));
    out += driveText;
    if (rest.empty())
        return refuse("no file after the drive");
    std::size_t start = 0;
    for (;;) {
        std::size_t end = rest.find_first_of(separators, start);
        std::string_view part = rest.substr(start, end == std::string_view::npos ? rest.npos : end - start);
        // A doubled or final separator yields an empty part, so "C/Data/" is refused.
        if (std::string problem = PartProblem(part); !problem.empty())
            return refuse(problem);
        out += part;
        if (end == std::string_view::npos)
            break;
        out += joiner;
        start = end + 1;
    }
    // The path the name stands for must fit the system's ANSI calls.
    if (rest.size() + 3 >= MAX_PATH)
        return refuse("a path of MAX_PATH characters or more");
    return out;
}

}  // namespace

std::string EntryNameForPath(const std::string& path, std::string* why)
{
    // The length test guards the indexes after it. "C:\" alone passes and is refused by Rebuild.
    if (path.size() < 3 || !IsLetter(path[0]) || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) {
        if (why)
            *why = "not a full path on a drive letter";
        return {};
    }
    return Rebuild(path[0], "/", std::string_view(path).substr(3), "\\/", '/', why);
}

std::string PathForEntryName(const std::string& name, std::string* why)
{
    if (name.size() < 2 || !IsLetter(name[0]) || name[1] != '/') {
        if (why)
            *why = "not a drive letter and \"/\" first";
        return {};
    }
    return Rebuild(name[0], ":\\", std::string_view(name).substr(2), "/", '\\', why);
}

}  // namespace zip
