// The per-user settings store: HKEY_CURRENT_USER "Software\Vennacor Brindoll"
// (the product key), one subkey per section, one string value per key.
// Nothing is stored as a default: each reader passes its own.
#pragma once

#include <windows.h>

#include <string>

namespace foundation {

// Where the product key lies under HKEY_CURRENT_USER.
inline constexpr char kSettingsRootPath[] = "Software";

// "Software\Vennacor Brindoll": the product key's path under HKEY_CURRENT_USER.
std::string ProductKeyPath();

// A reader's default: a text, a number or a truth value, which comes back as
// its text form ("True"/"False" for a truth value, the digits for a number).
class SettingDefault {
public:
    SettingDefault(const char* text) : text_(text) {}
    SettingDefault(std::string text) : text_(std::move(text)) {}
    SettingDefault(bool value) : text_(value ? "True" : "False") {}
    SettingDefault(int value) : text_(std::to_string(value)) {}
    SettingDefault(long value) : text_(std::to_string(value)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The stored text of `section`/`key`, or the default when the value, its
// section or the product key does not exist. A stored empty text reads as
// the empty text. Reading never fails.
std::string GetSetting(const std::string& section, const std::string& key, const SettingDefault& fallback = "");

// Stores `text` as `section`/`key`, creating the product key and the section
// when they are missing. A write that fails raises the system's error.
void SaveSetting(const std::string& section, const std::string& key, const std::string& text);

// Deletes every section and then the product key when `Registry Status`/
// `ResetValue` holds anything but blanks. A section that cannot be deleted
// stays and is passed over; errors are logged as "ResetRegistrySettings".
void ResetRegistrySettings();

}  // namespace foundation
