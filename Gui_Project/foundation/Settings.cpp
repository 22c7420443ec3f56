#include "foundation/Settings.h"

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"

namespace foundation {
namespace {

std::string SectionPath(const std::string& section)
{
    return ProductKeyPath() + "\\" + section;
}

bool OnlyBlanks(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// Section names are read into a buffer of this many bytes: a longer name
// ends the walk.
constexpr DWORD kSectionNameBuffer = 255;

}  // namespace

std::string ProductKeyPath()
{
    return std::string(kSettingsRootPath) + "\\" + App().ProductName;
}

std::string GetSetting(const std::string& section, const std::string& key, const SettingDefault& fallback)
{
    RegistryKey sectionKey;
    if (sectionKey.Open(HKEY_CURRENT_USER, SectionPath(section), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return fallback.Text();
    std::optional<RegistryValue> value;
    if (QueryValueEx(sectionKey.get(), key, value) != ERROR_SUCCESS || !value)
        return fallback.Text();
    if (const auto* text = std::get_if<std::string>(&*value))
        return *text;
    return std::to_string(std::get<std::int32_t>(*value));
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& text)
{
    RegistryKey sectionKey;
    LONG result = sectionKey.Create(HKEY_CURRENT_USER, SectionPath(section), KEY_SET_VALUE);
    if (result != ERROR_SUCCESS)
        RaiseLastError(static_cast<unsigned long>(result));
    result = RegSetValueExA(sectionKey.get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
    if (result != ERROR_SUCCESS)
        RaiseLastError(static_cast<unsigned long>(result));
}

void ResetRegistrySettings()
{
    LoggingErrors("ResetRegistrySettings", [] {
        if (OnlyBlanks(GetSetting("Registry Status", "ResetValue", "")))
            return;
        {
            RegistryKey product;
            if (product.Open(HKEY_CURRENT_USER, ProductKeyPath(), KEY_ALL_ACCESS) == ERROR_SUCCESS) {
                // Each section goes with whatever subkeys it holds. One that
                // cannot be deleted stays where it is, and the walk moves on
                // to the next index instead of meeting it again; so does one
                // whose name has no exact ANSI form (it names no other).
                using Enumerated = RegistryKey::Enumerated;
                DWORD index = 0;
                std::string name;
                for (Enumerated got; (got = product.SubkeyName(index, name, kSectionNameBuffer)) != Enumerated::End;) {
                    if (got == Enumerated::PassOver) {
                        ++index;
                        continue;
                    }
                    RegDeleteTreeA(product.get(), name.c_str());
                    DeleteRegistryKey(product.get(), name);
                    std::string still;
                    if (product.SubkeyName(index, still, kSectionNameBuffer) == Enumerated::Name && still == name)
                        ++index;
                }
            }
        }
        DeleteRegistryKey(HKEY_CURRENT_USER, ProductKeyPath());
    });
}

}  // namespace foundation
