#include "support/ScopedRegistryValue.h"

#include "foundation/ExactText.h"
#include "foundation/RegistryKey.h"

namespace support {

ScopedRegistryValue::ScopedRegistryValue(HKEY root, std::string path, std::string name)
    : root_(root), path_(std::move(path)), name_(std::move(name))
{
    foundation::RegistryKey key;
    if (key.Open(root_, path_, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name_.c_str(), nullptr, &type_, nullptr, &size) != ERROR_SUCCESS)
        return;
    data_.resize(size);
    existed_ = RegQueryValueExA(key.get(), name_.c_str(), nullptr, &type_, data_.data(), &size) == ERROR_SUCCESS;
    data_.resize(size);
}

ScopedRegistryValue::~ScopedRegistryValue()
{
    if (!existed_) {
        Delete();
        return;
    }
    foundation::RegistryKey key;
    if (key.Create(root_, path_, KEY_SET_VALUE) == ERROR_SUCCESS)
        RegSetValueExA(key.get(), name_.c_str(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
}

bool ScopedRegistryValue::Set(const std::string& text, DWORD type) const
{
    return SetBytes(type, text + '\0');
}

bool ScopedRegistryValue::SetWide(const std::wstring& text, DWORD type) const
{
    foundation::RegistryKey key;
    return key.Create(root_, path_, KEY_SET_VALUE) == ERROR_SUCCESS &&
           RegSetValueExW(key.get(), foundation::WideText(name_).c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool ScopedRegistryValue::SetBytes(DWORD type, const std::string& bytes) const
{
    foundation::RegistryKey key;
    return key.Create(root_, path_, KEY_SET_VALUE) == ERROR_SUCCESS &&
           RegSetValueExA(key.get(), name_.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

void ScopedRegistryValue::Delete() const
{
    foundation::RegistryKey key;
    if (key.Open(root_, path_, KEY_SET_VALUE) == ERROR_SUCCESS)
        RegDeleteValueA(key.get(), name_.c_str());
}

}  // namespace support
