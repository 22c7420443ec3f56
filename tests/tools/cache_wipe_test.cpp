/*
 * Checks the clearing of the internet cache: which entries a keep list saves, and when a failed
 * run is logged. The first two tests call the text helpers on fixed inputs. The CacheWipe tests
 * work on the real WinINet cache: they seed entries, write or omit a keep list in the program
 * folder, run GetCacheURLList, then enumerate what is left.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/ProgramFixture.h"
#include "tools/CacheWipe.h"

using namespace tools;

namespace {

// Puts an entry into the internet cache as the browser does: a file made
// for it, then committed.
void Seed(const std::string& url, DWORD type)
{
    char file[MAX_PATH] = "";
    // An ASSERT here returns only from Seed; the calling test is marked failed but runs on.
    ASSERT_TRUE(CreateUrlCacheEntryA(url.c_str(), 0, "txt", file, 0)) << url;
    support::WriteFile(file, "x");
    FILETIME never{};
    ASSERT_TRUE(CommitUrlCacheEntryA(url.c_str(), file, never, never, type, nullptr, 0, nullptr, nullptr)) << url;
}

// The URLs of the cache, in enumeration order.
std::vector<std::string> CacheUrls()
{
    std::vector<std::string> urls;
    DWORD size = 0;
    FindFirstUrlCacheEntryA(nullptr, nullptr, &size);
    // The sizing call has to fail with this error; any other outcome, such as an empty cache,
    // means there is nothing to list.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return urls;
    std::vector<BYTE> buffer(size);
    auto* record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    HANDLE find = FindFirstUrlCacheEntryA(nullptr, record, &size);
    while (find) {
        urls.push_back(record->lpszSourceUrlName);
        // Entries vary in size, so each is asked for twice: a call with no buffer yields its size
        // without moving on, then the second call fetches it.
        size = 0;
        if (FindNextUrlCacheEntryA(find, nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        buffer.assign(size, 0);
        // The assign may have moved the buffer, so the old pointer can't be reused.
        record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (!FindNextUrlCacheEntryA(find, record, &size))
            break;
    }
    if (find)
        FindCloseUrlCache(find);
    // Sorted so that comparisons don't depend on the order in which the cache yields its entries.
    std::sort(urls.begin(), urls.end());
    return urls;
}

// Works from a finished list, so no enumeration is open while entries are deleted.
void EmptyCache()
{
    for (const auto& url : CacheUrls())
        DeleteUrlCacheEntryA(url.c_str());
}

// The cache outlives a test, unlike its fixture, so it is emptied on both sides; this deletes
// everything in the cache of the user running the tests.
struct CacheWipe : ::testing::Test, support::ProgramFixture {

    CacheWipe() { EmptyCache(); }
    ~CacheWipe() override { EmptyCache(); }
};

const char kPage[] = "http://www.example.com/page.html";
const char kAlice[] = "Cookie:alice@www.example.com/";
const char kBob[] = "Cookie:bob@www.example.com/";
const char kAliceShop[] = "Cookie:alice@shop.example.com/";
const char kAfter[] = "http://www.example.com/after.html";

}  // namespace

// Commas and line ends both separate items. A final line end adds none, but two commas in a row
// give an empty item.
TEST(KeepList, ItemsAreReadAsSequentialInput)
{
    struct Case {
        std::string text;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"   lead, spaced  \n", {"lead", "spaced"}},
        {"\"C:\\My, Cookies\\bob@www[1].txt\",next", {"C:\\My, Cookies\\bob@www[1].txt", "next"}},
        {"a,,b", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepListItems(c.text), c.items) << c.text;
}

TEST(KeepList, CompareTextsAndCookieKeys)
{
    // The folder and the seven characters "[1].txt" go; a text without a backslash stays whole.
    EXPECT_EQ(CompareText("C:\\Cookies\\alice@www[1].txt"), "alice@www");
    EXPECT_EQ(CompareText("alice@shop"), "alice@shop");
    EXPECT_EQ(CompareText("C:\\x\\ab.txt"), "");  // under 7 characters
    EXPECT_EQ(CookieKey(kAlice), "alice@www");
    EXPECT_EQ(CookieKey("Cookie:carol@localhost/"), "carol@localhost");
    EXPECT_TRUE(KeptBy({"ALICE@WWW"}, "alice@www"));
    // An empty item must not match an empty key, or a too short file name would keep cookies that
    // have no key.
    EXPECT_FALSE(KeptBy({""}, ""));
}

TEST_F(CacheWipe, DeletesEverythingButTheCookiesTheKeepListNames)
{
    struct Case {
        const char* what;
        const char* keepList;  // null: no file
        std::vector<std::string> left;
    } cases[] = {
        {"no keep list", nullptr, {}},
        {"a cookie file's full path", "C:\\Cookies\\alice@www[1].txt\r\n", {kAlice}},
        {"an item without a backslash", "alice@shop\r\n", {kAliceShop}},
        {"a file name under 7 characters", "C:\\x\\ab.txt,C:\\Cookies\\bob@www[2].txt", {kBob}},
        {"a quoted item with a comma", "\"C:\\My, Cookies\\bob@www[1].txt\"", {kBob}},
        {"case aside, one item keeps every host of its first part", "ALICE@WWW", {kAlice}},
    };
    for (const auto& c : cases) {
        EmptyCache();
        for (const char* url : {kPage, kAlice, kBob, kAliceShop, kAfter})
            Seed(url, std::string(url).find("Cookie:") == 0 ? COOKIE_CACHE_ENTRY : NORMAL_CACHE_ENTRY);
        // Removes the previous case's list, so that the null case really runs without a file.
        support::RemoveTree(programFolder / kKeepListName);
        if (c.keepList)
            support::WriteFile(programFolder / kKeepListName, c.keepList);
        EXPECT_TRUE(GetCacheURLList(KeepListPath())) << c.what;
        EXPECT_EQ(CacheUrls(), c.left) << c.what;
    }
    EXPECT_FALSE(support::Exists(programFolder / "ErrorLogFile.txt"));
}

TEST_F(CacheWipe, AnEmptyCacheDeletesAndLogsNothing)
{
    support::MakeFolder(programFolder / kKeepListName);  // a keep list that cannot be read is not even looked at
    EXPECT_TRUE(GetCacheURLList(KeepListPath()));
    EXPECT_FALSE(support::Exists(programFolder / "ErrorLogFile.txt"));
}

// A folder at the list's name exists but can't be read as a file. Unlike a missing list, which
// keeps nothing, this must stop the run before any deletion.
TEST_F(CacheWipe, AnUnreadableKeepListIsLoggedAndDeletesNothing)
{
    Seed(kPage, NORMAL_CACHE_ENTRY);
    support::MakeFolder(programFolder / kKeepListName);
    EXPECT_FALSE(GetCacheURLList(KeepListPath()));
    EXPECT_EQ(CacheUrls(), std::vector<std::string>{kPage});
    auto log = support::ReadLines(programFolder / "ErrorLogFile.txt");
    // Asserted because the next line indexes the fifth entry.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4], "GetCacheURLList");
}
