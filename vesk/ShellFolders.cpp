// query: the current user's Cache, Cookies and Recent folders, read from the
// Explorer's "Shell Folders" key into the caller's buffers.
#include "Exports.h"
#include "foundation/Handles.h"

namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Room for a value's name and its data, and the size of each caller buffer.
constexpr DWORD kBufferSize = 260;

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares without regard to the case of ASCII letters only, whatever the
// thread's locale says.
bool SameNameIgnoringCase(const char* name, DWORD length, const char* wanted)
{
    DWORD i = 0;
    for (; i < length && wanted[i] != '\0'; ++i) {
        if (AsciiLower(name[i]) != AsciiLower(wanted[i]))
            return false;
    }
    return i == length && wanted[i] == '\0';
}

// Copies the data up to its first NUL, at most 259 bytes, and a NUL. Only the
// `size` bytes the registry returned count as data: what lies beyond them in
// the buffer is left over from an earlier value.
void CopyPath(char* target, const BYTE* data, DWORD size)
{
    DWORD length = 0;
    while (length < size && length < kBufferSize - 1 && data[length] != 0)
        ++length;
    for (DWORD i = 0; i < length; ++i)
        target[i] = static_cast<char>(data[i]);
    target[length] = '\0';
}

}  // namespace

int WINAPI query(char* cache, char* cookies, char* recent)
{
    // Reading is all this needs; a user without write access to the key
    // still gets the folders.
    foundation::RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return 0;

    const char* const names[] = {"Cache", "Cookies", "Recent"};
    char* const targets[] = {cache, cookies, recent};

    char name[kBufferSize];
    BYTE data[kBufferSize];
    DWORD type = 0;
    // Ends after the last value, and also at the first value whose name or
    // data does not fit the buffers: values after it are not examined.
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = kBufferSize;
        DWORD dataSize = kBufferSize;
        if (RegEnumValueA(key.get(), index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        for (int i = 0; i < 3; ++i) {
            if (SameNameIgnoringCase(name, nameSize, names[i]))
                CopyPath(targets[i], data, dataSize);
        }
    }
    return 0;
}
