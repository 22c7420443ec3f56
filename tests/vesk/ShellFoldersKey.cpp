/*
 * Keeps the user's own values in memory while a test has the key to itself. The constructor reads
 * them before it clears the key, and the destructor clears what the test left before it writes
 * them back, so no value of the test's survives. Each step opens and closes its own handle, so no
 * handle of this class is open when a test deletes the key.
 */
#include "ShellFoldersKey.h"

#include <stdexcept>

#include "OpenKey.h"

namespace vesktest {
namespace {

void Create(OpenKey& key)
{
    // Opens the key if it exists and creates it if not, so this also works after Remove.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kShellFoldersPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open the Shell Folders key");
}

std::vector<RegistryValue> ReadAll(HKEY key)
{
    DWORD count = 0, longestName = 0, longestData = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                     &longestData, nullptr, nullptr);
    std::vector<RegistryValue> values;
    for (DWORD i = 0; i < count; ++i) {
        // The longest name is reported without its NUL, hence one more.
        std::string name(longestName + 1, '\0');
        std::string data(longestData + 1, '\0');
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        if (RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &dataSize) != ERROR_SUCCESS)
            throw std::runtime_error("cannot read the Shell Folders key");
        // The name's size comes back without its NUL, but the data's size counts every stored
        // byte, so a REG_SZ keeps its NUL in `data`.
        name.resize(nameSize);
        data.resize(dataSize);
        values.push_back({name, type, data});
    }
    return values;
}

void Clear(HKEY key)
{
    // ReadAll has finished its list before the first deletion; deleting during the enumeration
    // would shift the indices.
    for (const auto& value : ReadAll(key))
        RegDeleteValueA(key, value.name.c_str());
}

void WriteTo(HKEY key, const std::vector<RegistryValue>& values)
{
    for (const auto& value : values) {
        if (RegSetValueExA(key, value.name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                           static_cast<DWORD>(value.data.size())) != ERROR_SUCCESS)
            throw std::runtime_error("cannot write " + value.name);
    }
}

}  // namespace

RegistryValue TextValue(std::string name, const std::string& text)
{
    // The added NUL counts in size(), so "C:\a" is stored as 5 bytes.
    return {std::move(name), REG_SZ, text + '\0'};
}

ShellFoldersKey::ShellFoldersKey()
{
    OpenKey key;
    existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, kShellFoldersPath, 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
    if (existed_)
        saved_ = ReadAll(key.Get());
    OpenKey writable;
    Create(writable);
    Clear(writable.Get());
}

ShellFoldersKey::~ShellFoldersKey()
{
    try {
        OpenKey key;
        Create(key);
        Clear(key.Get());
        WriteTo(key.Get(), saved_);
    } catch (const std::exception&) {
    }
    // Create has made the key by now even where the user had none.
    if (!existed_)
        RegDeleteKeyA(HKEY_CURRENT_USER, kShellFoldersPath);
}

void ShellFoldersKey::Write(const std::vector<RegistryValue>& values) const
{
    OpenKey key;
    Create(key);
    WriteTo(key.Get(), values);
}

void ShellFoldersKey::Remove() const
{
    if (RegDeleteKeyA(HKEY_CURRENT_USER, kShellFoldersPath) != ERROR_SUCCESS)
        throw std::runtime_error("cannot delete the Shell Folders key");
}

}  // namespace vesktest
