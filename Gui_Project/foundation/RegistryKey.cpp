#include "foundation/RegistryKey.h"

#include <optional>

#include "foundation/ExactText.h"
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

RegistryKey::Enumerated RegistryKey::SubkeyName(DWORD index, std::string& name, DWORD nameBuffer,
                                                DWORD classBuffer) const
{
    std::vector<wchar_t> nameText(nameBuffer, L' ');
    std::vector<wchar_t> classText(classBuffer, L' ');
    DWORD nameLength = nameBuffer;
    DWORD classLength = classBuffer;
    if (::RegEnumKeyExW(get(), index, nameText.data(), &nameLength, nullptr, classBuffer ? classText.data() : nullptr,
                        classBuffer ? &classLength : nullptr, nullptr) != ERROR_SUCCESS)
        return Enumerated::End;
    std::wstring_view wide(nameText.data(), nameLength);
    if (classBuffer && AnsiLength({classText.data(), classLength}) >= static_cast<int>(classBuffer))
        return Enumerated::End;
    std::optional<std::string> exact = ExactAnsi(wide);
    if (!exact)
        return AnsiLength(wide) >= static_cast<int>(nameBuffer) ? Enumerated::End : Enumerated::PassOver;
    if (exact->size() >= nameBuffer)
        return Enumerated::End;
    name = std::move(*exact);
    return Enumerated::Name;
}

std::vector<std::string> RegistryKey::ValueNames() const
{
    std::vector<std::string> names;
    DWORD longest = 0;
    if (::RegQueryInfoKeyW(get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                           nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::vector<wchar_t> buffer(longest + 1);
    for (DWORD index = 0;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        LONG result = ::RegEnumValueW(get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (result != ERROR_SUCCESS)
            break;
        if (std::optional<std::string> name = ExactAnsi({buffer.data(), length}))
            names.push_back(std::move(*name));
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
