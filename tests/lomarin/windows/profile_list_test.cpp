/*
 * Writes profiles into the real ProfileList key, has lomarin read the key and compares the rows it
 * returns. The cases cover which keys get a row, what is shown when an identifier or a path is
 * damaged or missing, and whether a folder's name survives the ANSI code page. Rows come in the
 * order of the subkey names, so the letter in a fixture's name decides its index. An identifier of
 * 28 bytes is what admits a profile, and fixtures meant to be listed have five sub-authorities for
 * that reason: 8 + 5 * 4 = 28.
 */
#include <gtest/gtest.h>

#include <aclapi.h>

#include "LomarinTesting.h"
#include "ProfileList.h"
#include "foundation/ExactText.h"
#include "support/Files.h"

namespace {

using lomarin::ProfileRow;
using lomarin_tests::FixtureProfile;

// The rows lomarin lists (the prefix has
// profiles of its own, none of them with an identifier of 28 bytes).
std::vector<ProfileRow> Rows()
{
    return lomarin::ReadProfiles();
}

// Uses EXPECT throughout, so one wrong field does not hide the others.
void ExpectRow(const ProfileRow& row, const std::string& path, const std::string& domain, const std::string& id,
               const std::string& size)
{
    EXPECT_EQ(row.path, path);
    EXPECT_EQ(row.domain, domain);
    EXPECT_EQ(row.id, id);
    EXPECT_EQ(row.size, size);
}

TEST(ProfileList, ListsAccountProfilesWithFolderDomainIdAndSize)
{
    support::TempFolder folder;
    // 786432 bytes here and 262144 in the subfolder make 1048576, the "1.00 MB" expected below. A
    // walk that missed the subfolder would give 0.75.
    support::WriteFile(folder / "ntuser.dat", std::string(786432, 'x'));
    support::MakeFolder(folder / "AppData");
    support::WriteFile(folder / "AppData\\settings.ini", std::string(262144, 'x'));
    // The folder as the registry keeps it, with an environment string.
    char temp[MAX_PATH];
    GetEnvironmentVariableA("TEMP", temp, MAX_PATH);
    // Swaps the expanded start of the path for the variable's name: with TEMP as C:\temp,
    // C:\temp\x is stored as %TEMP%\x. This relies on the temporary folder lying under TEMP. The
    // row must show the expanded path again.
    std::string stored = "%TEMP%" + folder.Path().substr(std::string(temp).size());

    std::string user = lomarin_tests::CurrentUserSid();
    FixtureProfile known("LomarinTest-known");
    // The current user's identifier is one the system can resolve, so this row gets a domain where
    // the made-up ones get kUnknownProfile.
    known.Sid(user).Path(stored);
    FixtureProfile gone("LomarinTest-gone");
    gone.Sid("S-1-5-21-1111-2222-3333-4444").Path(folder / "missing", REG_SZ);
    FixtureProfile hex("LomarinTest-hex");
    // Revision 1, count 5, six authority bytes, then 1 to 5 as sub-authorities of four bytes each.
    // The authority's first two bytes are not zero, which brings out the hexadecimal form.
    hex.SidBytes({1, 5, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0})
        .Path("");

    std::vector<ProfileRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The registry's order: the subkeys' names.
    ExpectRow(rows[0], folder / "missing", lomarin::kUnknownProfile, "S-1-5-21-1111-2222-3333-4444", "0.00 MB");
    ExpectRow(rows[1], "", lomarin::kUnknownProfile, "S-1-0x010203040506-1-2-3-4-5", "0.00 MB");
    ExpectRow(rows[2], folder.Path(), lomarin_tests::ComputerName(), user, "1.00 MB");
}

TEST(ProfileList, OnlyIdentifiersOfTwentyEightBytesAreListed)
{
    FixtureProfile system("LomarinTest-a-system");
    // One sub-authority makes 8 + 4 = 12 bytes, as for the two service accounts below.
    system.Sid("S-1-5-18").Path("%SystemRoot%\\system32\\config\\systemprofile");
    FixtureProfile local("LomarinTest-b-localservice");
    local.Sid("S-1-5-19").Path("%SystemRoot%\\ServiceProfiles\\LocalService");
    FixtureProfile network("LomarinTest-c-networkservice");
    network.Sid("S-1-5-20").Path("%SystemRoot%\\ServiceProfiles\\NetworkService");
    FixtureProfile four("LomarinTest-d-four");
    // Four sub-authorities make 24 bytes, one short of an account's identifier.
    four.Sid("S-1-5-21-1-2-3").Path("C:\\users\\four");
    FixtureProfile noSid("LomarinTest-e-nosid");
    noSid.Path("C:\\users\\nosid");
    FixtureProfile text("LomarinTest-f-textsid");
    text.Path("C:\\users\\textsid");
    std::string sidText = "S-1-5-21-1-2-3-1001-000";  // 23 characters and a NUL
    // Written directly, as the Sid setter would store the binary form. The value is text of 24
    // bytes where an identifier is expected.
    RegSetValueExA(text.Key(), "Sid", 0, REG_SZ, reinterpret_cast<const BYTE*>(sidText.c_str()), 24);
    FixtureProfile listed("LomarinTest-g-listed");
    // Last by name, so the row also shows that the skipped keys before it do not end the listing.
    listed.Sid("S-1-5-21-7-8-9-1001").Path("C:\\users\\listed");

    std::vector<ProfileRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "S-1-5-21-7-8-9-1001");
}

TEST(ProfileList, IdentifierIsReadAsFarAsItsCountReachesWithinItsBytes)
{
    // 28 bytes whose count byte says how many sub-authorities follow.
    struct Case {
        BYTE count;
        const char* id;
    } cases[] = {
        {15, ""},                // 68 bytes claimed: not read past the value
        {4, "S-1-5-21-1-2-3"},   // 24 bytes: the rest of the value is not part of it
    };
    for (const Case& c : cases) {
        std::vector<BYTE> sid = lomarin_tests::SidFromText("S-1-5-21-1-2-3-1001");
        sid[1] = c.count;
        // Made inside the loop so that the key is gone before the next pass makes one of the same
        // name; the constructor throws if it exists.
        FixtureProfile odd("LomarinTest-odd");
        odd.SidBytes(sid).Path("C:\\users\\odd");

        std::vector<ProfileRow> rows = Rows();
        ASSERT_EQ(rows.size(), 1u) << int(c.count);
        EXPECT_EQ(rows[0].id, c.id) << int(c.count);
        EXPECT_EQ(rows[0].domain, lomarin::kUnknownProfile) << int(c.count);
    }
}

TEST(ProfileList, PathThatCannotBeReadShowsNothingOfAnotherProfile)
{
    support::TempFolder folder;
    support::WriteFile(folder / "file.bin", std::string(1048576, 'x'));
    FixtureProfile first("LomarinTest-a-first");
    // Comes first and has a real folder and size. If the path or size were carried over from one
    // profile to the next, the two rows after it would show them.
    first.Sid("S-1-5-21-1-2-3-1001").Path(folder.Path());
    FixtureProfile missing("LomarinTest-b-missing");
    missing.Sid("S-1-5-21-1-2-3-1002");
    FixtureProfile tooLong("LomarinTest-c-toolong");
    // 3 + 1100 = 1103 characters. Such a path is not cut to fit: the row's path is empty, and with
    // it the size is zero.
    tooLong.Sid("S-1-5-21-1-2-3-1003").Path("C:\\" + std::string(1100, 'a'));

    std::vector<ProfileRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    ExpectRow(rows[0], folder.Path(), lomarin::kUnknownProfile, "S-1-5-21-1-2-3-1001", "1.00 MB");
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].path, "") << i;
        EXPECT_EQ(rows[i].size, "0.00 MB") << i;
    }
}

// The best fit of "Łukasz" is "Lukasz", another folder, which a deletion of
// the profile would be handed: a profile whose folder the code page cannot
// hold exactly is listed by the folder's short form, which names the very
// folder (its size is its own), and gets no row where it has none (a folder
// that is not there).
TEST(ProfileList, APathTheCodePageCannotHoldIsListedByItsShortForm)
{
    support::TempFolder folder;
    support::MakeFolder(folder / "Lukasz");
    // Twice the size of the file in the other folder, so the size tells which one was measured:
    // 2.00 MB would mean that the best fit had been followed.
    support::WriteFile(folder / "Lukasz\\file.bin", std::string(2097152, 'x'));
    support::MakeFolder(folder / "plain");
    // The escape ends before "u", which is no hexadecimal digit.
    const std::wstring profile = foundation::WideText(folder.Path()) + L"\\\x0141ukasz";
    ASSERT_TRUE(CreateDirectoryW(profile.c_str(), nullptr));
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(profile.c_str(), shortPath, MAX_PATH), 0u);
    const std::string held = foundation::ExactAnsi(shortPath).value_or("");
    // The short form must have been generated, and be one the code page can hold, for the rest of
    // the test to mean anything. An empty result from value_or fails here too.
    ASSERT_NE(held.find('~'), std::string::npos) << held;
    // Written through the short form, so the file lands in the folder with the wide name.
    support::WriteFile(held + "\\file.bin", std::string(1048576, 'x'));
    FixtureProfile plain("LomarinTest-a-plain");
    plain.Sid("S-1-5-21-1-2-3-1001").Path(folder / "plain");
    FixtureProfile wide("LomarinTest-b-wide");
    wide.Sid("S-1-5-21-1-2-3-1002").PathWide(profile);
    FixtureProfile gone("LomarinTest-c-gone");
    // This folder is never created, so the system has no short form to give for it.
    gone.Sid("S-1-5-21-1-2-3-1003").PathWide(foundation::WideText(folder.Path()) + L"\\\x0141ucja");

    std::vector<ProfileRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ExpectRow(rows[0], folder / "plain", lomarin::kUnknownProfile, "S-1-5-21-1-2-3-1001", "0.00 MB");
    ExpectRow(rows[1], held, lomarin::kUnknownProfile, "S-1-5-21-1-2-3-1002", "1.00 MB");
}

TEST(ProfileList, PathIsTheValuesTextWhateverItsType)
{
    support::TempFolder folder;
    support::WriteFile(folder / "file.bin", std::string(1048576, 'x'));
    FixtureProfile binary("LomarinTest-a-binary");
    // The setter stores the closing NUL under this type too, so the value's bytes are the same as
    // for a string.
    binary.Sid("S-1-5-21-1-2-3-1001").Path(folder.Path(), REG_BINARY);
    FixtureProfile multi("LomarinTest-b-multi");
    // Adding the characters one by one keeps the NULs inside the std::string. The value holds two
    // strings, and the row's path must stop at the first.
    multi.Sid("S-1-5-21-1-2-3-1002").Path(folder.Path() + '\0' + "C:\\other" + '\0', REG_MULTI_SZ);

    std::vector<ProfileRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    for (const ProfileRow& row : rows) {
        EXPECT_EQ(row.path, folder.Path());
        EXPECT_EQ(row.size, "1.00 MB");
    }
}

TEST(ProfileList, ProfileKeyThatCannotBeOpenedGetsNoRow)
{
    FixtureProfile before("LomarinTest-a-before");
    before.Sid("S-1-5-21-1-2-3-1001").Path("C:\\users\\before");
    FixtureProfile locked("LomarinTest-b-locked");
    locked.Sid("S-1-5-21-1-2-3-1002").Path("C:\\users\\locked");
    FixtureProfile after("LomarinTest-c-after");
    after.Sid("S-1-5-21-1-2-3-1003").Path("C:\\users\\after");

    // An empty access list: nobody may open the key.
    ACL empty;
    // The list has a header and no entries, which denies everyone. That differs from a null list,
    // which lets everyone in.
    InitializeAcl(&empty, sizeof empty, ACL_REVISION);
    // Access is checked when a key is opened, so the handle inside locked keeps its rights and can
    // lift the restriction later.
    ASSERT_EQ(SetSecurityInfo(locked.Key(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &empty,
                              nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    // Tries the key the way a reader would, to learn whether the list is enforced here at all.
    HKEY probe = nullptr;
    bool openable = RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(lomarin_tests::kProfileList) + "\\LomarinTest-b-locked").c_str(),
                                  0, KEY_READ, &probe) == ERROR_SUCCESS;
    if (probe)
        RegCloseKey(probe);

    std::vector<ProfileRow> rows = Rows();
    // Lifted right after the read and before any check that can leave the test, because the
    // destructor of locked has to open the key to delete it.
    SetSecurityInfo(locked.Key(), SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr);
    if (openable)
        GTEST_SKIP() << "this Wine does not enforce key access lists";
    // The rows on both sides of the locked key are there, so a key that fails to open is passed
    // over and does not end the listing.
    ASSERT_EQ(rows.size(), 2u);
    ExpectRow(rows[0], "C:\\users\\before", lomarin::kUnknownProfile, "S-1-5-21-1-2-3-1001", "0.00 MB");
    ExpectRow(rows[1], "C:\\users\\after", lomarin::kUnknownProfile, "S-1-5-21-1-2-3-1003", "0.00 MB");
}

}  // namespace
