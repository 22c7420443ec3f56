// cINIfile: one INI-format file through the profile functions. Set Path,
// Section and Key, then read or write Value, or list the sections of the
// file and the keys of a section. Nothing is cached and the file is never
// held open.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace foundation {

class cINIfile {
public:
    // Result of the last write: non-zero when it succeeded, 0 when it failed.
    LONG LastReturnCode() const { return lastReturnCode_; }
    bool Success() const { return lastReturnCode_ != 0; }

    // Every text starts unset, which is not the empty text: an unset Section
    // lists the file's sections, an unset Key lists the section's keys (and a
    // write without a Key removes the section), an unset Default reads as "".
    void Default(std::string text) { default_ = std::move(text); }
    const std::optional<std::string>& Default() const { return default_; }
    void Path(std::string text) { path_ = std::move(text); }
    const std::optional<std::string>& Path() const { return path_; }
    void Key(std::string text) { key_ = std::move(text); }
    const std::optional<std::string>& Key() const { return key_; }
    void Section(std::string text) { section_ = std::move(text); }
    const std::optional<std::string>& Section() const { return section_; }

    // The value of Key in Section: at most 254 characters; Default when the
    // key, the section or the file is missing.
    std::string Value() const;
    // Stores `text` (its NUL characters removed) as the value of Key in
    // Section, creating the file and the section when missing.
    void Value(std::string text);

    // Removes Key from Section; removes the whole Section.
    void DeleteKey();
    void DeleteSection();

    // The key names of Section, or the file's section names, each followed by
    // a NUL (read into 8192 characters, so a long list comes back cut).
    std::string INISection() const;
    std::string Sections() const;

    // The same as lists: key names in order; section names without empty ones.
    void EnumerateCurrentSection(std::vector<std::string>& list, long& count) const;
    void EnumerateAllSections(std::vector<std::string>& list, long& count) const;

private:
    // Without a file name the profile functions work on WIN.INI, which the
    // program never touches: reads then give Default and writes fail.
    bool HasFile() const { return path_ && !path_->empty(); }
    std::string Read(const std::optional<std::string>& section, const std::optional<std::string>& key,
                     DWORD size) const;
    void Write(const std::optional<std::string>& key, const std::optional<std::string>& text);

    std::optional<std::string> path_, section_, key_, default_;
    LONG lastReturnCode_ = 0;
};

}  // namespace foundation
