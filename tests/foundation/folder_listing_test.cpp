// The listing every destructive walk goes through.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <optional>
#include <set>
#include <string>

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

// The short (8.3) name the system gives the entry `name` in `folder`.
std::string ShortNameOf(const std::string& folder, const std::wstring& name)
{
    wchar_t shortPath[MAX_PATH] = {};
    const std::wstring path = foundation::WideText(folder) + L"\\" + name;
    if (GetShortPathNameW(path.c_str(), shortPath, MAX_PATH) == 0)
        return {};
    const std::wstring shortName(std::wcsrchr(shortPath, L'\\') + 1);
    return foundation::ExactAnsi(shortName).value_or("");
}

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

// The crafted names, which the code page cannot hold, come by their short
// names, which name the crafted files themselves, never "precious.txt".
TEST(FolderListing, ListsTheCraftedNamesByTheShortNamesOfTheirOwnFiles)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "sub");
    support::WriteFile(folder / "sub\\plain.txt", "plain");
    support::WriteFile(folder / "precious.txt", "precious");
    support::MakeWideNamedFile(folder / "sub", kCrafted1, "crafted");
    support::MakeWideNamedFile(folder / "sub", kCrafted2, "crafted");
    const std::string short1 = ShortNameOf(folder / "sub", kCrafted1);
    const std::string short2 = ShortNameOf(folder / "sub", kCrafted2);
    ASSERT_NE(short1.find('~'), std::string::npos) << short1;
    EXPECT_EQ(Listed(folder / "sub"), (std::set<std::string>{".", "..", "plain.txt", short1, short2}));
    for (const std::string& name : {short1, short2}) {
        foundation::WalkStarts starts;
        foundation::ListedFile found(folder / "sub\\" + name, starts, folder.Path().size() + 1, DELETE);
        ASSERT_TRUE(found.Listed()) << name;
        EXPECT_TRUE(found.Delete());
    }
    EXPECT_EQ(Listed(folder / "sub"), (std::set<std::string>{".", "..", "plain.txt"}));
    EXPECT_EQ(support::ReadFile(folder / "precious.txt"), "precious");

    // A folder whose only names are passed over lists nothing (a short name
    // that does not keep its long name's extension stands in for nothing);
    // a pattern narrows the listing as FindFirstFileA's does.
    support::MakeFolder(folder / "only");
    support::MakeWideNamedFile(folder / "only", std::wstring(kCrafted1) + L"x", "crafted");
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
// not hold: its best fit would name another file; the long name is then
// given by its short form, which names the very file.
TEST(LongFullPath, ALongNameTheCodePageCannotHoldGivesItsShortForm)
{
    support::TempFolder folder;
    support::MakeWideNamedFile(folder.Path(), L"\x0141ong file name.txt", "x");
    support::WriteFile(folder / "Long file name.txt", "another file");
    wchar_t shortName[MAX_PATH] = {};
    std::wstring wide = foundation::WideText(folder.Path()) + L"\\\x0141ong file name.txt";
    ASSERT_GT(GetShortPathNameW(wide.c_str(), shortName, MAX_PATH), 0u);
    std::optional<std::string> shortPath = foundation::ExactAnsi(shortName);
    ASSERT_TRUE(shortPath && shortPath->find('~') != std::string::npos);

    const std::string held = foundation::LongFullPath(*shortPath);
    EXPECT_EQ(held, foundation::LongFullPath(folder.Path()) + "\\" + ShortNameOf(folder.Path(), L"\x0141ong file name.txt"));
    EXPECT_EQ(support::ReadFile(held), "x");
    EXPECT_EQ(foundation::LongFullPath(support::ShortPath(folder / "Long file name.txt")),
              foundation::LongFullPath(folder / "Long file name.txt"));
    // A name the code page cannot hold, of a file that is not there, has
    // no short form: no path.
    EXPECT_EQ(foundation::HeldPath(wide + L".gone"), "");
}

// A profile named with a letter the code page lacks ("Łukasz"), as the
// walks meet it: the folder and the names in it that the code page cannot
// hold come by their short names, each only where it keeps the long name's
// extension; what a walk lists by them is the very file its long final path
// names, and a user's row by them has its place.
TEST(FolderListing, AProfileTheCodePageCannotHoldIsListedByItsShortNames)
{
    support::TempFolder users;
    support::MakeFolder(users / "Lukasz");
    support::WriteFile(users / "Lukasz\\Log.txt", "another user's");
    const std::wstring profile = foundation::WideText(users.Path()) + L"\\\x0141ukasz";
    ASSERT_TRUE(CreateDirectoryW(profile.c_str(), nullptr));
    const std::string profileShort = ShortNameOf(users.Path(), L"\x0141ukasz");
    ASSERT_NE(profileShort.find('~'), std::string::npos) << profileShort;
    const std::string held = users / profileShort;
    EXPECT_EQ(foundation::HeldPath(profile + L"\\Temp\\"), held + "\\Temp\\");
    EXPECT_EQ(Listed(users.Path()), (std::set<std::string>{".", "..", "Lukasz", profileShort}));

    support::MakeFolder(held + "\\Temp");
    const struct {
        const wchar_t* name;
        bool listed;
    } cases[] = {
        {L"\x0141og.txt", true},
        {L"\x0141og.tmpx", false},  // its short name ends ".TMP"
        {L".\x0141x", false},
        {L"plain.txt", true},
    };
    std::set<std::string> expected{".", ".."};
    for (const auto& c : cases) {
        support::MakeWideNamedFile(held + "\\Temp", c.name, "listed");
        if (c.listed)
            expected.insert(foundation::ExactAnsi(c.name).value_or(ShortNameOf(held + "\\Temp", c.name)));
    }
    EXPECT_EQ(Listed(held + "\\Temp"), expected);

    const std::string file = held + "\\Temp\\" + ShortNameOf(held + "\\Temp", L"\x0141og.txt");
    EXPECT_EQ(foundation::FinalPathOf(file), foundation::FinalPathOf(users.Path()) + "\\" + profileShort +
                                                 "\\Temp\\" + ShortNameOf(held + "\\Temp", L"\x0141og.txt"));
    EXPECT_EQ(foundation::FilePlace(file), foundation::FinalPathOf(file));
    foundation::WalkStarts starts;
    foundation::ListedFile found(file, starts, held.size() + 1, DELETE);
    ASSERT_TRUE(found.Listed());
    EXPECT_TRUE(found.Delete());
    EXPECT_EQ(GetFileAttributesW((profile + L"\\Temp\\\x0141og.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(support::ReadFile(users / "Lukasz\\Log.txt"), "another user's");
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
