#include "registryscan/ExactValues.h"

#include <algorithm>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "registryscan/Walkers.h"

namespace registryscan {
namespace {

using foundation::WideText;

bool Gone(LONG result)
{
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

// Deletes a value of the key, if there.
LONG DeleteIfThere(OpenKeys& keys, HKEY root, const std::string& path, const std::wstring& name)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, false, result);
    if (key)
        result = RegDeleteValueW(key, name.c_str());
    return Gone(result) ? ERROR_SUCCESS : result;
}

}  // namespace

std::optional<HKEY> ScannedRoot(const std::string& mainKey)
{
    for (std::int32_t root : {kClassesRoot, kCurrentUser, kLocalMachine})
        if (mainKey == std::to_string(root))
            return RootKey(root);
    return std::nullopt;
}

HKEY OpenKeys::Open(HKEY root, const std::string& path, REGSAM access, bool create, LONG& result)
{
    if (key_ && root == root_ && path == path_ && (access_ & access) == access) {
        result = ERROR_SUCCESS;
        return key_.get();
    }
    key_.reset();
    std::wstring widePath = WideText(path);
    result = create ? RegCreateKeyExW(root, widePath.c_str(), 0, nullptr, 0, access, nullptr, key_.put(), nullptr)
                    : RegOpenKeyExW(root, widePath.c_str(), 0, access, key_.put());
    if (result != ERROR_SUCCESS) {
        key_.reset();
        return nullptr;
    }
    root_ = root;
    path_ = path;
    access_ = access;
    return key_.get();
}

ExactState ReadExactValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name)
{
    ExactState state;
    state.name = name;
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE, false, result);
    if (Gone(result))
        return state;
    if (!key)
        foundation::RaiseLastError(static_cast<unsigned long>(result));
    std::wstring wideName = WideText(name);
    std::vector<BYTE> data(512);
    for (;;) {
        DWORD type = 0, size = static_cast<DWORD>(data.size());
        result = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, data.data(), &size);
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

LONG WriteExactValue(OpenKeys& keys, HKEY root, const std::string& path, const ExactState& state)
{
    if (state.kind != ExactState::Kind::Value)
        return ERROR_SUCCESS;
    std::wstring name = WideText(state.name);
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, true, result);
    if (!key)
        return result;
    // The system counts a string's missing NUL in when the bytes after its
    // data read as one: they are made not to.
    const std::string data = state.data + "\x01\x01";
    return RegSetValueExW(key, name.c_str(), 0, state.type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(state.data.size()));
}

bool KeyHoldsNoValues(OpenKeys& keys, HKEY root, const std::string& path)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE, false, result);
    DWORD values = 0;
    return key && RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                                   nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           values == 0;
}

bool IsRepairBlank(DWORD type, std::string_view data)
{
    return type == REG_SZ && data.size() <= sizeof(wchar_t) &&
           std::all_of(data.begin(), data.end(), [](char b) { return b == 0; });
}

LONG DeleteBlankDefaultValue(OpenKeys& keys, HKEY root, const std::string& path)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE | KEY_SET_VALUE, false, result);
    if (!key)
        return Gone(result) ? ERROR_SUCCESS : result;
    // Anything longer than the repair's blank is not it.
    BYTE data[2 * sizeof(wchar_t)] = {};
    DWORD type = 0, size = sizeof(data);
    result = RegQueryValueExW(key, L"", nullptr, &type, data, &size);
    if (result == ERROR_MORE_DATA || Gone(result))
        return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS)
        return result;
    bool blank = IsRepairBlank(type, std::string_view(reinterpret_cast<const char*>(data), size));
    return blank ? DeleteIfThere(keys, root, path, L"") : ERROR_SUCCESS;
}

LONG RemoveValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, false, result);
    if (!key)
        return result;
    return RegDeleteValueW(key, WideText(name).c_str());
}

LONG BlankDefaultValue(OpenKeys& keys, HKEY root, const std::string& path)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, false, result);
    if (!key)
        return result;
    return RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
}

LONG WriteTextValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name,
                    const std::string& text)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, true, result);
    if (!key)
        return result;
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LONG DeleteDefaultValue(OpenKeys& keys, HKEY root, const std::string& path)
{
    return DeleteIfThere(keys, root, path, L"");
}

}  // namespace registryscan
