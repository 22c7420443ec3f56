// The listing every destructive walk goes through.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <set>

#include "foundation/ExactText.h"
#include "foundation/FolderListing.h"
#include "foundation/ListedFile.h"
#include "foundation/LongPath.h"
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

// The best fit of "Łog.txt" is "Log.txt": a link of that name to it beside
// it would read as the file itself, and deleting it would delete its target.
TEST(FileLinks, ALinkToANameTheCodePageCannotHoldIsNeverPlain)
{
    support::TempFolder folder;
    support::MakeWideNamedFile(folder.Path(), L"\x0141og.txt", "target");
    support::MakeFileLinkBeside(folder / "Log.txt", L"\x0141og.txt");
    ASSERT_EQ(support::ReadFile(folder / "Log.txt"), "target");

    EXPECT_EQ(foundation::FilePlace(folder / "Log.txt"), "");
    foundation::WalkStarts starts;
    foundation::ListedFile found(folder / "Log.txt", starts, folder.Path().size() + 1, DELETE);
    EXPECT_FALSE(found.Listed());
    EXPECT_FALSE(found.Delete());
    EXPECT_EQ(support::ReadFile(folder / "Log.txt"), "target");
}

// A short name stands for a long one from the disk, which the code page may
// not hold: its best fit would name another file.
TEST(LongFullPath, ALongNameTheCodePageCannotHoldGivesNoPath)
{
    support::TempFolder folder;
    support::MakeWideNamedFile(folder.Path(), L"\x0141ong file name.txt", "x");
    support::WriteFile(folder / "Long file name.txt", "another file");
    wchar_t shortName[MAX_PATH] = {};
    std::wstring wide = foundation::WideText(folder.Path()) + L"\\\x0141ong file name.txt";
    ASSERT_GT(GetShortPathNameW(wide.c_str(), shortName, MAX_PATH), 0u);
    std::optional<std::string> shortPath = foundation::ExactAnsi(shortName);
    ASSERT_TRUE(shortPath && shortPath->find('~') != std::string::npos);

    EXPECT_EQ(foundation::LongFullPath(*shortPath), "");
    EXPECT_EQ(foundation::LongFullPath(support::ShortPath(folder / "Long file name.txt")),
              foundation::LongFullPath(folder / "Long file name.txt"));
}

// The program's own file and folder, as the system gives them wide, in a
// folder the code page cannot hold: the best fit "Lapp" is another folder;
// the short form names the very one.
TEST(HeldPath, APathTheCodePageCannotHoldIsHeldByItsShortForm)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "Lapp");
    support::WriteFile(folder / "Lapp\\brindoll.exe", "another program");
    const std::wstring wideFolder = foundation::WideText(folder.Path()) + L"\\\x0141" L"app";
    ASSERT_TRUE(CreateDirectoryW(wideFolder.c_str(), nullptr));
    HANDLE made = CreateFileW((wideFolder + L"\\brindoll.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                              nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(made, "this program", 12, &written, nullptr);
    CloseHandle(made);

    const std::string held = foundation::HeldPath(wideFolder + L"\\brindoll.exe");
    EXPECT_NE(held.find('~'), std::string::npos) << held;
    EXPECT_EQ(support::ReadFile(held), "this program");
    EXPECT_EQ(foundation::HeldPath(foundation::WideText(folder / "Lapp\\brindoll.exe")), folder / "Lapp\\brindoll.exe");
}

}  // namespace
