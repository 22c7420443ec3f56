#include "support/RegistrySandbox.h"

#include <atomic>
#include <stdexcept>

namespace support {
namespace {

std::string Join(const std::string& a, const std::string& b)
{
    if (b.empty())
        return a;
    return a + "\\" + b;
}

HKEY Create(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + path);
    return key;
}

}  // namespace

RegistrySandbox::RegistrySandbox(HKEY root, std::string path) : root_(root), path_(std::move(path))
{
    static std::atomic<int> counter{0};
    if (path_.empty())
        path_ = "Software\\BrindollTests\\" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(counter++);
    if (KeyExists(root_, path_))
        throw std::runtime_error("sandbox key exists already: " + path_);
    RegCloseKey(Create(root_, path_));
}

RegistrySandbox::~RegistrySandbox()
{
    DeleteTree(root_, path_);
}

void RegistrySandbox::SetString(const std::string& subkey, const std::string& name, const std::string& value,
                                DWORD type) const
{
    HKEY key = Create(root_, Join(path_, subkey));
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void RegistrySandbox::SetDword(const std::string& subkey, const std::string& name, DWORD value) const
{
    HKEY key = Create(root_, Join(path_, subkey));
    RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void RegistrySandbox::SetWide(const std::wstring& subkey, const std::wstring& name, const std::wstring& value) const
{
    std::wstring path(path_.begin(), path_.end());
    if (!subkey.empty())
        path += L"\\" + subkey;
    HKEY key = nullptr;
    if (RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create a key below " + path_);
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void RegistrySandbox::MakeKey(const std::string& subkey) const
{
    RegCloseKey(Create(root_, Join(path_, subkey)));
}

bool ReadString(HKEY root, const std::string& path, const std::string& name, std::string& value)
{
    char buffer[4096];
    DWORD size = sizeof buffer;
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value.assign(buffer, size ? size - 1 : 0);
    return true;
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void DeleteTree(HKEY root, const std::string& path)
{
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

}  // namespace support
