/*
 * Reads, writes and deletes single registry values for the backup, the repair and the restore.
 * Each function that touches the registry gets its key from OpenKeys::Open, which walks down from
 * the walk's start, refuses links below it and keeps each opened key for later calls. Handles it
 * returns stay owned by OpenKeys, so callers must not close them or use them after Forget. Most
 * failures come back as result codes, while ReadExactValue raises them.
 */
#include "registryscan/ExactValues.h"

#include <algorithm>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ExactText.h"
#include "foundation/Registry.h"
#include "registryscan/ScanSteps.h"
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
    // A missing key or value counts as success, since nothing is left to delete.
    return Gone(result) ? ERROR_SUCCESS : result;
}

// What each key on the way to the one asked for is opened with: enough to
// tell a link, and to make the key below it when asked to.
REGSAM WayAccess(bool create)
{
    return KEY_QUERY_VALUE | (create ? KEY_CREATE_SUB_KEY : 0);
}

// The names of the keys of `path` below `start` (a part of it), in order.
std::vector<std::string> KeysBelow(const std::string& path, const std::string& start)
{
    std::vector<std::string> names;
    if (path.size() == start.size())
        return names;
    // Skips the start and its backslash: for "A\B\C" with start "A" the search begins at 2 and
    // yields "B" and "C".
    std::size_t from = start.empty() ? 0 : start.size() + 1;
    for (;;) {
        std::size_t end = path.find('\\', from);
        names.push_back(path.substr(from, end - from));
        if (end == std::string::npos)
            return names;
        from = end + 1;
    }
}

}  // namespace

std::optional<HKEY> ScannedRoot(const std::string& mainKey)
{
    // The text must match the decimal number exactly; another spelling of the same root gives
    // nullopt.
    for (std::int32_t root : {kClassesRoot, kCurrentUser, kLocalMachine})
        if (mainKey == std::to_string(root))
            return RootKey(root);
    return std::nullopt;
}

HKEY OpenKeys::Open(HKEY root, const std::string& path, REGSAM access, bool create, LONG& result)
{
    result = ERROR_SUCCESS;
    const REGSAM wanted = access | KEY_QUERY_VALUE;  // a link is told by its value
    // The shortcut for rows of the same key. It holds only when the last open was asked for at
    // least these rights; otherwise the walk below decides.
    if (last_ && root == lastRoot_ && path == lastPath_ && (lastAccess_ & wanted) == wanted)
        return last_;
    // Cleared before the walk, so a failed open cannot leave an earlier key to be returned for
    // this path.
    last_ = nullptr;

    const std::string start = WalkStartAbove(root, path);
    const std::vector<std::string> names = KeysBelow(path, start);
    if (names.empty() && start.empty()) {
        result = ERROR_BAD_PATHNAME;  // the root itself: no key the scan lists
        return nullptr;
    }
    const REGSAM way = WayAccess(create);
    HKEY parent = root;
    std::string below;
    // From the walk's start (when it is below the root) down to the key.
    for (std::size_t i = start.empty() ? 1 : 0; i <= names.size(); ++i) {
        if (i > 0)
            below += (below.empty() ? "" : "\\") + names[i - 1];
        // Only the last key gets the caller's rights. When the path is the start itself, step 0 is
        // also the last.
        const REGSAM needs = i == names.size() ? wanted : way;
        const Place place{root, start, below};
        // Inserts an empty entry when the place is new. The reference outlives the erasing in
        // ForgetBelow, because a map keeps its other elements where they are.
        Held& held = held_[place];
        if (!held.get() || (held.access & needs) != needs) {
            // Opened again: the keys held below it came from the one it was.
            ForgetBelow(place);
            held.start.reset();
            held.below = {};
            // The new rights replace the old ones and are not added to them, so a later call that
            // needs the former rights opens the key again.
            held.access = needs;
            if (i == 0) {
                // The walk's start is opened by its path: it may be a link.
                std::wstring wideStart = WideText(start);
                result = create ? RegCreateKeyExW(root, wideStart.c_str(), 0, nullptr, 0, needs, nullptr,
                                                  held.start.put(), nullptr)
                                : RegOpenKeyExW(root, wideStart.c_str(), 0, needs, held.start.put());
            } else {
                result = held.below.OpenIfNotLink(parent, names[i - 1], needs, create);
            }
            if (result != ERROR_SUCCESS) {
                // Takes the entry out again, so the map holds no place without an open key.
                held_.erase(place);
                return nullptr;
            }
        }
        parent = held.get();
    }
    lastRoot_ = root;
    lastPath_ = path;
    // A borrowed handle owned by held_; whatever erases entries there must also clear last_.
    last_ = parent;
    lastAccess_ = wanted;
    return last_;
}

void OpenKeys::ForgetBelow(const Place& place)
{
    const auto& [root, start, below] = place;
    const std::string prefix = below.empty() ? below : below + "\\";
    // The map is sorted, so the keys below a place form one run that starts at the prefix. The
    // closing backslash keeps a sibling such as "AB" out of the run for "A". For the start itself
    // the prefix is empty, and upper_bound steps past the place's own entry.
    auto first = below.empty() ? held_.upper_bound(place) : held_.lower_bound({root, start, prefix});
    auto end = first;
    while (end != held_.end() && std::get<0>(end->first) == root && std::get<1>(end->first) == start &&
           std::get<2>(end->first).compare(0, prefix.size(), prefix) == 0)
        ++end;
    held_.erase(first, end);
    last_ = nullptr;
}

void OpenKeys::Forget()
{
    held_.clear();
    last_ = nullptr;
}

std::string ResultText(LONG code)
{
    if (code == foundation::kLinkOnPath)
        return "its key path leads through a registry link, which the scan does not enter";
    return foundation::SystemMessage(static_cast<unsigned long>(code));
}

ExactState ReadExactValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name)
{
    ExactState state;
    state.name = name;
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE, false, result);
    // Tested before the null key, because a missing key is an answer here and not an error.
    if (Gone(result))
        return state;
    if (!key)
        foundation::Raise(static_cast<std::int32_t>(result), ResultText(result));
    foundation::RawValue value;
    result = foundation::ReadRawValue(key, WideText(name), value);
    if (result == ERROR_KEY_DELETED) {
        // A key held from before is gone: its path is opened afresh.
        keys.Forget();
        // Tried once more only: a second ERROR_KEY_DELETED is raised below like any other failure.
        key = keys.Open(root, path, KEY_QUERY_VALUE, false, result);
        if (Gone(result))
            return state;
        if (!key)
            foundation::Raise(static_cast<std::int32_t>(result), ResultText(result));
        result = foundation::ReadRawValue(key, WideText(name), value);
    }
    if (Gone(result))
        return state;
    if (result != ERROR_SUCCESS)
        foundation::RaiseLastError(static_cast<unsigned long>(result));
    state.kind = ExactState::Kind::Value;
    state.type = value.type;
    state.data = std::move(value.data);
    return state;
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
    return foundation::WriteRawValue(key, name, state.type, state.data);
}

bool KeyHoldsNoValues(OpenKeys& keys, HKEY root, const std::string& path)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE, false, result);
    DWORD values = 0;
    // A key that cannot be opened or queried gives false, the same answer as a key with values.
    return key && RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                                   nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           values == 0;
}

bool IsRepairBlank(DWORD type, std::string_view data)
{
    // Data of no bytes passes too, as all_of holds for an empty range.
    return type == REG_SZ && data.size() <= sizeof(wchar_t) &&
           std::all_of(data.begin(), data.end(), [](char b) { return b == 0; });
}

LONG DeleteBlankDefaultValue(OpenKeys& keys, HKEY root, const std::string& path)
{
    LONG result = ERROR_SUCCESS;
    // Both rights are asked for at once, so that DeleteIfThere below gets this same key back
    // without another open.
    HKEY key = keys.Open(root, path, KEY_QUERY_VALUE | KEY_SET_VALUE, false, result);
    if (!key)
        return Gone(result) ? ERROR_SUCCESS : result;
    // Anything longer than the repair's blank is not it.
    BYTE data[2 * sizeof(wchar_t)] = {};
    // The size goes in as the buffer's 4 bytes and comes back as the stored length: 2 for a lone
    // wide NUL, 4 for one letter and its NUL. Longer data ends in ERROR_MORE_DATA and is left
    // alone.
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
    // The single byte is the ANSI NUL; the system stores strings wide, so it reads back as the two
    // zero bytes that IsRepairBlank accepts.
    return RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
}

LONG WriteTextValue(OpenKeys& keys, HKEY root, const std::string& path, const std::string& name,
                    const std::string& text)
{
    LONG result = ERROR_SUCCESS;
    HKEY key = keys.Open(root, path, KEY_SET_VALUE, true, result);
    if (!key)
        return result;
    // The size counts the closing NUL, which a REG_SZ value should include.
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LONG DeleteDefaultValue(OpenKeys& keys, HKEY root, const std::string& path)
{
    return DeleteIfThere(keys, root, path, L"");
}

}  // namespace registryscan
