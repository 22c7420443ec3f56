#include "cleaner/SpecialFolders.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "cleaner/VeskLibrary.h"

namespace cleaner {

std::string TempFolderPath;
std::string CacheFolderPath;
std::string CookiesFolderPath;
std::string RecentFolderPath;

namespace {

constexpr std::size_t kQueryBuffer = 260;

std::string TextOf(const std::array<char, kQueryBuffer>& buffer)
{
    return std::string(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0'));
}

}  // namespace

void LoadTempPath()
{
    char path[MAX_PATH] = {};
    DWORD length = ::GetTempPathA(MAX_PATH, path);
    TempFolderPath = length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

void LoadShellFolders(const VeskLibrary& vesk)
{
    std::array<char, kQueryBuffer> cache{}, cookies{}, recent{};
    CacheFolderPath.clear();
    CookiesFolderPath.clear();
    RecentFolderPath.clear();
    vesk.query(cache.data(), cookies.data(), recent.data());
    CacheFolderPath = TextOf(cache);
    CookiesFolderPath = TextOf(cookies);
    RecentFolderPath = TextOf(recent);
}

}  // namespace cleaner
