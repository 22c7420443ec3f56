/*
 * Opens a registry key for reading, queries one value and turns its raw bytes into the variant
 * alternative that suits its type. The key must open and the last query must succeed before the
 * type is looked at; otherwise the caller's fallback is returned. The variant can then be
 * flattened to text by a second function, which tests its alternatives one after another.
 */
#include "tools/ReadRegistryValue.h"

#include <cstring>

#include "foundation/Handles.h"

namespace tools {
namespace {

constexpr DWORD kFirstBuffer = 2048;

// The first `size` bytes as text, less `cut` closing NULs; nothing to cut
// from makes empty text.
std::string TextOf(const std::vector<BYTE>& data, DWORD size, DWORD cut)
{
    // The size is unsigned, so subtracting a larger cut would wrap round to a huge length.
    if (size < cut)
        return "";
    return std::string(reinterpret_cast<const char*>(data.data()), size - cut);
}

}  // namespace

RegistryData ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName,
                               const RegistryData& fallback)
{
    foundation::RegKey key;
    if (::RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return fallback;
    std::vector<BYTE> data(kFirstBuffer);
    DWORD type = 0;
    auto size = static_cast<DWORD>(data.size());
    LONG result = ::RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size);
    // The failed query has set the size to the bytes the value needs, so the buffer grows to
    // exactly that before the second try.
    if (result == ERROR_MORE_DATA) {
        data.assign(size, 0);
        result = ::RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size);
    }
    if (result != ERROR_SUCCESS)
        return fallback;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return TextOf(data, size, 1);
    case REG_MULTI_SZ:
        // The strings "a" and "b" are stored as five bytes, a NUL b NUL NUL; cutting two leaves a
        // NUL b.
        return TextOf(data, size, 2);
    case REG_BINARY:
        return std::vector<BYTE>(data.begin(), data.begin() + size);
    case REG_DWORD: {
        std::int32_t number = 0;
        std::memcpy(&number, data.data(), std::min<size_t>(sizeof number, data.size()));
        return number;
    }
    default:
        return fallback;
    }
}

std::string RegistryText(const RegistryData& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* bytes = std::get_if<std::vector<BYTE>>(&value))
        return std::string(bytes->begin(), bytes->end());
    // The number is signed, so stored bits of 0xFFFFFFFF come out as "-1".
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    return "";
}

}  // namespace tools
