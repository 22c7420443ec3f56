// The browser-cache wipe against a bare loop over the same cache.
//
// Seeds the internet cache of this (throwaway) prefix with 20,000 entries,
// 1,000 of them cookies, and writes a keep list of 200 cookie-file paths
// that keep 200 of the cookies; then measures the wipe (with the pump after
// every entry) against a bare loop that enumerates the cache and deletes
// every entry, each on a freshly seeded cache. Prints both times and their
// ratio. Run it through scripts/benchmark.sh; an argument sets another
// number of entries.
#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/ProgramFolder.h"
#include "support/Files.h"
#include "tools/CacheWipe.h"
#include "Timing.h"

namespace {

int kEntries = 20000;
constexpr int kCookies = 1000;
constexpr int kKept = 200;

std::string Url(int i)
{
    return i < kCookies ? "Cookie:user" + std::to_string(i) + "@host" + std::to_string(i) + ".example.com/"
                        : "http://www.example.com/page" + std::to_string(i) + ".html";
}

void Seed()
{
    for (int i = 0; i < kEntries; ++i) {
        std::string url = Url(i);
        char file[MAX_PATH] = "";
        if (!CreateUrlCacheEntryA(url.c_str(), 0, "txt", file, 0))
            continue;
        support::WriteFile(file, "x");
        FILETIME never{};
        CommitUrlCacheEntryA(url.c_str(), file, never, never, i < kCookies ? COOKIE_CACHE_ENTRY : NORMAL_CACHE_ENTRY,
                             nullptr, 0, nullptr, nullptr);
    }
}

int BareWipe()
{
    int deleted = 0;
    DWORD size = 0;
    FindFirstUrlCacheEntryA(nullptr, nullptr, &size);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return 0;
    std::vector<BYTE> buffer(size);
    auto* record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    HANDLE find = FindFirstUrlCacheEntryA(nullptr, record, &size);
    while (find) {
        deleted += DeleteUrlCacheEntryA(record->lpszSourceUrlName) ? 1 : 0;
        size = static_cast<DWORD>(buffer.size());
        if (!FindNextUrlCacheEntryA(find, record, &size)) {
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
                break;
            buffer.resize(size);
            record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
            if (!FindNextUrlCacheEntryA(find, record, &size))
                break;
        }
    }
    if (find)
        FindCloseUrlCache(find);
    return deleted;
}

int Remaining()
{
    DWORD size = 0;
    FindFirstUrlCacheEntryA(nullptr, nullptr, &size);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return 0;
    return BareWipe();  // counts by deleting what is left
}

using bench::Seconds;

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        kEntries = std::atoi(argv[1]);
    support::TempFolder folder;
    foundation::ScopedProgramFolder program(folder.Path());
    std::string keepList;
    for (int i = 0; i < kKept; ++i)
        keepList += "C:\\Cookies\\user" + std::to_string(i * (kCookies / kKept)) + "@host" +
                    std::to_string(i * (kCookies / kKept)) + "[1].txt\r\n";
    support::WriteFile(folder / tools::kKeepListName, keepList);

    BareWipe();
    double seed = Seconds(Seed);
    std::printf("seeded in %.3f s\n", seed);
    double bare = Seconds([] { BareWipe(); });
    Seed();
    double wipe = Seconds([] { tools::GetCacheURLList(tools::KeepListPath()); });
    int left = Remaining();
    std::printf("cache wipe: %d entries (%d cookies, keep list of %d)\n", kEntries, kCookies, kKept);
    std::printf("  bare loop %.3f s, wipe %.3f s, ratio %.2f (goal <= 1.5); %d kept\n", bare, wipe, wipe / bare, left);
    return 0;
}
