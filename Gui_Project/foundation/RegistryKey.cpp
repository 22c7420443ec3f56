#include "foundation/RegistryKey.h"

#include <optional>

#include "foundation/ExactText.h"
#include "foundation/Registry.h"

// The native call that gives a key's path, declared as ntdll exports it.
extern "C" __declspec(dllimport) LONG NTAPI NtQueryKey(HANDLE key, int infoClass, void* info, ULONG size,
                                                     ULONG* needed);

namespace foundation {
namespace {

constexpr int kKeyNameInformation = 3;

// The native path of an open key; empty when it cannot be read.
std::wstring NativePath(HKEY key)
{
    std::vector<ULONG> info(1024);
    ULONG needed = 0;
    if (NtQueryKey(key, kKeyNameInformation, info.data(), static_cast<ULONG>(info.size() * sizeof(ULONG)),
                   &needed) != 0)
        return {};
    // The path's length in bytes, then the path.
    return std::wstring(reinterpret_cast<const wchar_t*>(&info[1]), info[0] / sizeof(wchar_t));
}

// Whether `key`, opened as itself by `name` from `parent`, is the key that
// the name leads to when followed.
bool LeadsToItself(HKEY key, HKEY parent, const std::string& name, REGSAM access)
{
    RegKey followed;
    if (::RegOpenKeyExA(parent, name.c_str(), 0, access, followed.put()) != ERROR_SUCCESS)
        return false;
    std::wstring own = NativePath(key);
    return !own.empty() && own == NativePath(followed.get());
}

}  // namespace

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

// Measured under Wine 8: a link opened with REG_OPTION_OPEN_LINK shows one
// value, "SymbolicLinkValue" of type REG_LINK, holding the native path of the
// key it leads to (\Registry\User\<SID>\...); the key it leads to holds no
// such value. NtQueryKey gives no flag for it: KeyFlagsInformation, which
// tells a link on Windows, is refused (STATUS_INVALID_PARAMETER). Its
// KeyNameInformation, which it answers whatever access the handle has, is
// the link's own path when opened as itself and its target's when followed.
// So a key holding that value is taken for a link (a plain key given such a
// value by hand too), and one whose values may not be read is a link when
// the key its name leads to is another.
LONG RegistryKey::OpenIfNotLink(HKEY parent, const std::string& name, REGSAM access, bool create)
{
    borrowed_ = nullptr;
    key_.reset();
    if (name.empty())
        return ERROR_BAD_PATHNAME;  // the parent itself, which is no key below it
    LONG result = create ? ::RegCreateKeyExA(parent, name.c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE | REG_OPTION_OPEN_LINK, access, nullptr,
                                             key_.put(), nullptr)
                         : ::RegOpenKeyExA(parent, name.c_str(), REG_OPTION_OPEN_LINK, access, key_.put());
    if (result != ERROR_SUCCESS)
        return result;
    DWORD type = REG_NONE;
    result = ::RegQueryValueExW(key_.get(), L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr);
    bool link = result == ERROR_SUCCESS ? type == REG_LINK
                                        : result != ERROR_FILE_NOT_FOUND && !LeadsToItself(key_.get(), parent, name, access);
    if (!link)
        return ERROR_SUCCESS;
    key_.reset();
    return kLinkOnPath;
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
