// The listing every destructive walk goes through.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "foundation/FolderListing.h"
#include "support/Files.h"
#include "support/Links.h"

namespace {

// Fullwidth reverse solidus and fullwidth solidus: the ANSI listing gives
// them as "\" and "/".
constexpr wchar_t kCrafted1[] = L"a\xFF3C..\xFF3C..\xFF3Cprecious.txt";
constexpr wchar_t kCrafted2[] = L"b\xFF0F..\xFF0Fprecious.txt";

std::set<std::string> Listed(const std::string& folder)
{
    std::set<std::string> names;
    foundation::FolderListing listing(folder + "\\");
    if (listing.Opened())
        do
            names.insert(listing.Entry().cFileName);
        while (listing.Next());
    return names;
}

TEST(FolderListing, NamesThatAreNotPlainlyNamesArePassedOver)
{
    struct Case {
        const wchar_t* name;
        bool listed;
    } cases[] = {
        {L"plain.txt", true},
        {L".", true},
        {L"..", true},
        {L"...", false},
        {L"with space.tmp", true},
        {L"trailing.", false},
        {L"trailing ", false},
        {kCrafted1, false},
        {kCrafted2, false},
        {L"a\\b", false},
        {L"a/b", false},
        {L"c:x", false},
        {L"*.tmp", false},
        {L"what?.tmp", false},
        {L"\x2215slash", false},  // division slash: best fit would give "/"
        {L"", false},
    };
    for (const auto& c : cases) {
        char ansi[MAX_PATH] = {};
        EXPECT_EQ(foundation::ListedName(c.name, ansi), c.listed) << static_cast<int>(c.name[0]);
    }
    char ansi[MAX_PATH] = {};
    ASSERT_TRUE(foundation::ListedName(L"plain.txt", ansi));
    EXPECT_STREQ(ansi, "plain.txt");
}

TEST(FolderListing, ListsTheFolderButTheCraftedNamesWhoseFilesItNeverTouches)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "sub");
    support::WriteFile(folder / "sub\\plain.txt", "plain");
    support::WriteFile(folder / "precious.txt", "precious");
    support::MakeWideNamedFile(folder / "sub", kCrafted1, "crafted");
    support::MakeWideNamedFile(folder / "sub", kCrafted2, "crafted");
    EXPECT_EQ(Listed(folder / "sub"), (std::set<std::string>{".", "..", "plain.txt"}));

    // A folder whose only names are passed over lists nothing; a pattern
    // narrows the listing as FindFirstFileA's does.
    support::MakeFolder(folder / "only");
    support::MakeWideNamedFile(folder / "only", kCrafted1, "crafted");
    foundation::FolderListing pattern(folder / "only\\", "a*");
    EXPECT_FALSE(pattern.Opened());
    EXPECT_EQ(pattern.Error(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    foundation::FolderListing missing(folder / "missing\\");
    EXPECT_FALSE(missing.Opened());
    EXPECT_EQ(missing.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(support::ReadFile(folder / "precious.txt"), "precious");
}

}  // namespace
