// Registry fixtures for the tool tests: a key's whole subtree as text, byte
// for byte, and a key made read-only for everyone while an object lives.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/KeyLock.h"

// One line per value of `path` and every key below it, in enumeration order:
// "sub\key|name|type|bytes in hex" (the key itself as "").
inline void DumpTree(HKEY root, const std::string& path, const std::string& relative,
                     std::vector<std::string>& lines)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::vector<BYTE> data(size);
        RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
        std::string hex;
        for (BYTE b : data) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        lines.push_back(relative + "|" + name + "|" + std::to_string(type) + "|" + hex);
    }
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.emplace_back(name, length);
    }
    RegCloseKey(key);
    for (const auto& sub : subkeys)
        DumpTree(root, path + "\\" + sub, relative.empty() ? sub : relative + "\\" + sub, lines);
}

inline std::vector<std::string> Tree(HKEY root, const std::string& path)
{
    std::vector<std::string> lines;
    DumpTree(root, path, "", lines);
    return lines;
}
