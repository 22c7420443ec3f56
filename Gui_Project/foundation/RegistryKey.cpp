#include "foundation/RegistryKey.h"

#include "foundation/Registry.h"

namespace foundation {

LONG RegistryKey::Open(HKEY parent, const std::string& path, REGSAM access)
{
    borrowed_ = nullptr;
    return ::RegOpenKeyExA(parent, path.c_str(), 0, access, key_.put());
}

LONG RegistryKey::Open(HKEY parent, const std::string& path)
{
    borrowed_ = nullptr;
    HKEY opened = nullptr;
    key_.reset();
    LONG result = ::RegOpenKeyA(parent, path.c_str(), &opened);
    if (result != ERROR_SUCCESS)
        return result;
    if (opened == parent)
        borrowed_ = opened;
    else
        key_.reset(opened);
    return result;
}

LONG RegistryKey::Create(HKEY parent, const std::string& path, REGSAM access)
{
    borrowed_ = nullptr;
    return ::RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key_.put(),
                             nullptr);
}

bool RegistryKey::SubkeyName(DWORD index, std::string& name, DWORD nameBuffer, DWORD classBuffer) const
{
    std::vector<char> nameText(nameBuffer, ' ');
    std::vector<char> classText(classBuffer, ' ');
    DWORD nameLength = nameBuffer;
    DWORD classLength = classBuffer;
    if (::RegEnumKeyExA(get(), index, nameText.data(), &nameLength, nullptr, classBuffer ? classText.data() : nullptr,
                        classBuffer ? &classLength : nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    name.assign(nameText.data(), nameLength);
    return true;
}

std::vector<std::string> RegistryKey::ValueNames() const
{
    std::vector<std::string> names;
    DWORD longest = 0;
    if (::RegQueryInfoKeyA(get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::vector<char> buffer(longest + 1);
    for (DWORD index = 0;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        LONG result = ::RegEnumValueA(get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (result != ERROR_SUCCESS)
            break;
        names.emplace_back(buffer.data(), length);
        ++index;
    }
    return names;
}

std::string RegistryKey::ReadText(const std::string& name) const
{
    return GetSubKeyValue(get(), name);
}

bool RegistryKey::HasValue(const std::string& name) const
{
    return ::RegQueryValueExA(get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace foundation
