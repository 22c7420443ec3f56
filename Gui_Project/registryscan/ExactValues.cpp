#include "registryscan/ExactValues.h"

#include <vector>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "registryscan/Walkers.h"

namespace registryscan {
namespace {

using foundation::RegKey;

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

bool Gone(LONG result)
{
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

}  // namespace

std::optional<HKEY> ScannedRoot(const std::string& mainKey)
{
    for (std::int32_t root : {kClassesRoot, kCurrentUser, kLocalMachine})
        if (mainKey == std::to_string(root))
            return RootKey(root);
    return std::nullopt;
}

ExactState ReadExactValue(HKEY root, const std::string& path, const std::string& name)
{
    ExactState state;
    state.name = name;
    RegKey key;
    LONG result = RegOpenKeyExW(root, Wide(path).c_str(), 0, KEY_QUERY_VALUE, key.put());
    if (Gone(result))
        return state;
    if (result != ERROR_SUCCESS)
        foundation::RaiseLastError(static_cast<unsigned long>(result));
    std::wstring wideName = Wide(name);
    std::vector<BYTE> data(256);
    for (;;) {
        DWORD type = 0, size = static_cast<DWORD>(data.size());
        result = RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, data.data(), &size);
        if (result == ERROR_MORE_DATA) {
            data.resize(std::max<std::size_t>(size, data.size() * 2));
            continue;
        }
        if (Gone(result))
            return state;
        if (result != ERROR_SUCCESS)
            foundation::RaiseLastError(static_cast<unsigned long>(result));
        state.kind = ExactState::Kind::Value;
        state.type = type;
        state.data.assign(reinterpret_cast<const char*>(data.data()), size);
        return state;
    }
}

LONG WriteExactValue(HKEY root, const std::string& path, const ExactState& state)
{
    std::wstring name = Wide(state.name);
    RegKey key;
    if (state.kind != ExactState::Kind::Value) {
        LONG result = RegOpenKeyExW(root, Wide(path).c_str(), 0, KEY_SET_VALUE, key.put());
        if (result == ERROR_SUCCESS)
            result = RegDeleteValueW(key.get(), name.c_str());
        return Gone(result) ? ERROR_SUCCESS : result;
    }
    LONG result =
        RegCreateKeyExW(root, Wide(path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    return RegSetValueExW(key.get(), name.c_str(), 0, state.type, reinterpret_cast<const BYTE*>(state.data.data()),
                          static_cast<DWORD>(state.data.size()));
}

LONG RemoveValue(HKEY root, const std::string& path, const std::string& name)
{
    RegKey key;
    LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, key.put());
    if (result != ERROR_SUCCESS)
        return result;
    return RegDeleteValueA(key.get(), name.c_str());
}

LONG BlankDefaultValue(HKEY root, const std::string& path)
{
    RegKey key;
    LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, key.put());
    if (result != ERROR_SUCCESS)
        return result;
    return RegSetValueExA(key.get(), "", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
}

LONG WriteTextValue(HKEY root, const std::string& path, const std::string& name, const std::string& text)
{
    RegKey key;
    LONG result = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    return RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LONG DeleteDefaultValue(HKEY root, const std::string& path)
{
    RegKey key;
    LONG result = RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, key.put());
    if (result == ERROR_SUCCESS)
        result = RegDeleteValueA(key.get(), "");
    return Gone(result) ? ERROR_SUCCESS : result;
}

}  // namespace registryscan
