/*
 * Maps reads, writes, deletions and listings onto the Windows profile functions, where a null
 * argument selects listing or deletion. Values and listings come through one buffered read, and
 * writes and deletions through one call that records its outcome. Listings arrive as NUL-separated
 * text and are then split.
 */
#include "foundation/IniFile.h"

#include <algorithm>

namespace foundation {
namespace {

const char* Arg(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

// The pieces of a NUL-separated list; a last piece without a NUL after it
// (a list cut by its buffer) is not taken.
void SplitList(const std::string& text, bool skipEmpty, std::vector<std::string>& list, long& count)
{
    list.clear();
    size_t start = 0;
    // "A\0B\0" gives A and B, while "A\0B" gives only A.
    for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
        if (skipEmpty && nul == start)
            continue;
        list.push_back(text.substr(start, nul - start));
    }
    count = static_cast<long>(list.size());
}

}  // namespace

std::string cINIfile::Read(const std::optional<std::string>& section, const std::optional<std::string>& key,
                           DWORD size) const
{
    if (!HasFile())
        return default_.value_or(std::string());
    std::string buffer(size, ' ');
    // The size counts the closing NUL, so 255 yields at most 254 characters; the returned count
    // then trims the padding.
    DWORD n = GetPrivateProfileStringA(Arg(section), Arg(key), Arg(default_), buffer.data(), size, path_->c_str());
    return buffer.substr(0, std::min<DWORD>(n, size));
}

void cINIfile::Write(const std::optional<std::string>& key, const std::optional<std::string>& text)
{
    lastReturnCode_ = HasFile() ? WritePrivateProfileStringA(Arg(section_), Arg(key), Arg(text), path_->c_str()) : 0;
}

std::string cINIfile::Value() const
{
    return Read(section_, key_, 255);
}

void cINIfile::Value(std::string text)
{
    // Arg passes a C string, which ends at its first NUL: without this, "a\0b" would be stored as
    // "a" instead of "ab".
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    Write(key_, text);
}

void cINIfile::DeleteKey()
{
    // An unset text deletes the key; an empty one would keep it with an empty value.
    Write(key_, std::nullopt);
}

void cINIfile::DeleteSection()
{
    Write(std::nullopt, std::nullopt);
}

std::string cINIfile::INISection() const
{
    return Read(section_, std::nullopt, 8192);
}

std::string cINIfile::Sections() const
{
    return Read(std::nullopt, std::nullopt, 8192);
}

void cINIfile::EnumerateCurrentSection(std::vector<std::string>& list, long& count) const
{
    SplitList(INISection(), false, list, count);
}

void cINIfile::EnumerateAllSections(std::vector<std::string>& list, long& count) const
{
    SplitList(Sections(), true, list, count);
}

}  // namespace foundation
