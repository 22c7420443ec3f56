#include "foundation/Settings.h"

#include "foundation/Error.h"
#include "foundation/Handlers.h"
#include "foundation/Handles.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Registry.h"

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

// The name of the subkey at `index`; false when there is none or its name
// does not fit a 255-byte buffer.
bool SubkeyAt(HKEY key, DWORD index, std::string& name)
{
    char buffer[255];
    DWORD length = sizeof buffer;
    if (RegEnumKeyExA(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    name.assign(buffer, length);
    return true;
}

}  // namespace

std::string ProductKeyPath()
{
    return std::string(kSettingsRootPath) + "\\" + App().ProductName;
}

std::string GetSetting(const std::string& section, const std::string& key, const SettingDefault& fallback)
{
    RegKey sectionKey;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE, sectionKey.put()) !=
        ERROR_SUCCESS)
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
    RegKey sectionKey;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, sectionKey.put(), nullptr);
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
            RegKey product;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, ProductKeyPath().c_str(), 0, KEY_ALL_ACCESS, product.put()) ==
                ERROR_SUCCESS) {
                // Each section goes with whatever subkeys it holds. One that
                // cannot be deleted stays where it is, and the walk moves on
                // to the next index instead of meeting it again.
                DWORD index = 0;
                std::string name;
                while (SubkeyAt(product.get(), index, name)) {
                    RegDeleteTreeA(product.get(), name.c_str());
                    DeleteRegistryKey(product.get(), name);
                    std::string still;
                    if (SubkeyAt(product.get(), index, still) && still == name)
                        ++index;
                }
            }
        }
        DeleteRegistryKey(HKEY_CURRENT_USER, ProductKeyPath());
    });
}

}  // namespace foundation
