#include "support/Snapshots.h"

#include <algorithm>
#include <cstdio>

#include "support/Files.h"

namespace support {

std::string Hex(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        hex += digits;
    }
    return hex;
}

void DumpKey(HKEY root, const std::string& path, std::string& out)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        out += path + " <no key>\n";
        return;
    }
    out += path + "\n";
    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        // Data of any length: a long value must not end the listing.
        char name[16384];
        DWORD nameSize = sizeof name, type = 0, dataSize = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS)
            break;
        std::string data(dataSize, '\0');
        nameSize = sizeof name;
        RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &dataSize);
        data.resize(dataSize);
        values.push_back("  [" + std::string(name, nameSize) + "] " + std::to_string(type) + " " + Hex(data) + "\n");
    }
    std::sort(values.begin(), values.end());
    for (const auto& v : values)
        out += v;
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD size = sizeof name;
        if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    RegCloseKey(key);
    std::sort(subkeys.begin(), subkeys.end());
    for (const auto& subkey : subkeys)
        DumpKey(root, path + "\\" + subkey, out);
}

std::string DumpValues(HKEY root, const std::string& path, const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& name : names) {
        DWORD size = 0, type = 0;
        LONG result = RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size);
        std::string data(size, '\0');
        if (result == ERROR_SUCCESS)
            result = RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                                  &size);
        data.resize(size);
        out += "[" + name + "] " + (result == ERROR_SUCCESS ? std::to_string(type) + " " + Hex(data) : "<absent>") + "\n";
    }
    return out;
}

void DumpFiles(const std::string& folder, std::string& out)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::string> entries;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            entries.push_back(path + "\\");
            continue;
        }
        entries.push_back(path + " " + std::to_string(found.dwFileAttributes) + " " +
                          std::to_string(found.ftLastWriteTime.dwHighDateTime) + ":" +
                          std::to_string(found.ftLastWriteTime.dwLowDateTime) + " " + Hex(support::ReadFile(path)));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        out += entry + "\n";
        if (entry.back() == '\\')
            DumpFiles(entry.substr(0, entry.size() - 1), out);
    }
}

}  // namespace support
