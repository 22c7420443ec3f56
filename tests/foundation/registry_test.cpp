/*
 * Runs the foundation registry functions against real keys below HKEY_CURRENT_USER and checks both
 * what they return and what they leave in the registry. One fixture, aliased under several suite
 * names, gives a test its own sandbox key and an error log in a temporary folder. A test plants
 * values through the sandbox or raw API calls, calls the function, then looks at the outcome
 * through a return code, an output argument or a separate query. Many tests end on an empty log,
 * because a missing key or an unsupported type is an ordinary result here and must not be
 * recorded.
 */
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include "foundation/ProgramFolder.h"
#include "foundation/Registry.h"
#include "support/Files.h"
#include "support/RegistrySandbox.h"

using foundation::RegistryValue;

namespace {

// A sandbox whose program folder collects the error log, so a test sees what
// was logged.
struct RegistryFixture : ::testing::Test {
    support::RegistrySandbox sandbox;
    support::TempFolder folder;
    // Built from folder's path, so it has to be declared after folder; being destroyed in reverse
    // order, it also ends before the folder goes.
    foundation::ScopedProgramFolder program{folder.Path()};

    // Tests take an empty result to mean that nothing was logged, so a log file that was never
    // written has to read as no lines.
    std::vector<std::string> Log() const { return support::ReadLines(folder / "ErrorLogFile.txt"); }

    // Gives the sandbox's key `subkey` only the rights of `sddl`; false when
    // this system grants every right on the key all the same.
    bool Restrict(const std::string& subkey, const char* sddl) const
    {
        // The conversion allocates the descriptor, and it stays needed until RegSetKeySecurity has
        // run; LocalFree below is its matching release.
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        HKEY key = nullptr;
        // WRITE_DAC is the one right needed to replace the access list, so nothing more is asked
        // for here.
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (sandbox / subkey).c_str(), 0, WRITE_DAC, &key), ERROR_SUCCESS);
        // DACL_SECURITY_INFORMATION limits the change to the access list; the owner and group of
        // the key stay as they were.
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
        RegCloseKey(key);
        LocalFree(descriptor);

        // Rights are checked when a key is opened, so the new access list shows only on a fresh
        // handle. The probe asks for all rights because that is the request the restricted tests
        // expect to be refused.
        HKEY probe = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (sandbox / subkey).c_str(), 0, KEY_ALL_ACCESS, &probe) != ERROR_SUCCESS)
            return true;
        RegCloseKey(probe);
        return false;
    }
};

using QueryValueTest = RegistryFixture;

TEST_F(QueryValueTest, ReadsStringsAndNumbersOnly)
{
    sandbox.SetString("k", "text", "C:\\Program Files");
    sandbox.SetString("k", "empty", "");
    sandbox.SetDword("k", "number", 1234);
    // Stored as an unsigned DWORD but read as a signed 32-bit number, so 0xFFFFFFFF comes back as
    // "-1".
    sandbox.SetDword("k", "negative", 0xFFFFFFFF);
    // The expandable and multi-string types hold text too, yet QueryValue must refuse them rather
    // than hand back the raw text.
    sandbox.SetString("k", "expand", "%windir%", REG_EXPAND_SZ);
    sandbox.SetString("k", "multi", "a", REG_MULTI_SZ);
    struct Case {
        const char* path;
        const char* name;
        bool read;
        const char* value;
    } cases[] = {
        {"k", "text", true, "C:\\Program Files"},
        {"k", "empty", true, ""},
        {"k", "number", true, "1234"},
        {"k", "negative", true, "-1"},
        {"k", "expand", false, "unchanged"},
        {"k", "multi", false, "unchanged"},
        {"k", "missing", false, "unchanged"},
        {"no such key", "text", false, "unchanged"},
    };
    for (const auto& c : cases) {
        // The starting text tells a refused read from one that gave an empty string: "empty" must
        // turn it into "", while a failing row must leave it as it is.
        std::string value = "unchanged";
        EXPECT_EQ(foundation::QueryValue(HKEY_CURRENT_USER, sandbox / c.path, c.name, value), c.read) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(QueryValueTest, AcceptsAnOpenKeyInPlaceOfTheRoot)
{
    sandbox.SetString("a\\b", "v", "x");
    HKEY key = nullptr;
    // KEY_READ on the parent is enough: the rights for a\b are checked against that key's own
    // access list when QueryValue opens it, not against this handle.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.Path().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    std::string value;
    EXPECT_TRUE(foundation::QueryValue(key, "a\\b", "v", value));
    EXPECT_EQ(value, "x");
    // The key passed in stays open for its owner.
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// A key the user may read but not change: all access rights cannot be had.
TEST_F(QueryValueTest, ReadOnlyKeyIsNotRead)
{
    sandbox.SetString("locked", "v", "x");
    if (!Restrict("locked", "D:P(A;;KR;;;WD)"))
        GTEST_SKIP() << "this system grants every right on its own keys";
    std::string value = "unchanged";
    // The KR right alone would allow a query of "v"; the call fails earlier, at the open that asks
    // for all rights, and must not touch the output.
    EXPECT_FALSE(foundation::QueryValue(HKEY_CURRENT_USER, sandbox / "locked", "v", value));
    EXPECT_EQ(value, "unchanged");
}

using QueryValueExTest = RegistryFixture;

TEST_F(QueryValueExTest, ResultCodesAndValues)
{
    sandbox.SetString("", "text", "abc");
    sandbox.SetDword("", "number", 7);
    sandbox.SetString("", "expand", "x", REG_EXPAND_SZ);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.Path().c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    // Three kinds of result: 0 for a value that was read, -1 for a value that exists but has an
    // unsupported type, and the registry's own code when the query fails. Apart from 0, the output
    // keeps "before".
    struct Case {
        const char* name;
        LONG result;
        std::optional<RegistryValue> value;
    } cases[] = {
        {"text", 0, RegistryValue(std::string("abc"))},
        {"number", 0, RegistryValue(std::int32_t{7})},
        {"expand", -1, RegistryValue(std::string("before"))},
        {"missing", ERROR_FILE_NOT_FOUND, RegistryValue(std::string("before"))},
    };
    for (const auto& c : cases) {
        std::optional<RegistryValue> value = RegistryValue(std::string("before"));
        EXPECT_EQ(foundation::QueryValueEx(key, c.name, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    RegCloseKey(key);
}

TEST_F(QueryValueExTest, StringWithoutStoredBytesReadsEmpty)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.Path().c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // A REG_SZ with a size of 0 has not even a terminating NUL, so a reader that takes the length
    // as the size minus one would go below zero.
    ASSERT_EQ(RegSetValueExA(key, "bare", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    // Starts without a value, so the comparison below passes only if the call really stored an
    // empty string and did not just leave the optional alone.
    std::optional<RegistryValue> value;
    EXPECT_EQ(foundation::QueryValueEx(key, "bare", value), 0);
    EXPECT_EQ(value, RegistryValue(std::string()));
    RegCloseKey(key);
}

using GetSubKeyValueTest = RegistryFixture;

TEST_F(GetSubKeyValueTest, ReadsStringsAndNumbersOnly)
{
    // The literal adds its own NUL after the written one, so the array has 6 + 7 + 1 = 14 bytes
    // and ends in the double NUL that closes a REG_MULTI_SZ list.
    const char two[] = "first\0second\0";
    sandbox.SetString("", "sz", "text");
    sandbox.SetString("", "empty", "");
    sandbox.SetString("", "long", std::string(300, 'y'));
    sandbox.SetDword("", "minus", 0xFFFFFFFF);
    sandbox.SetString("", "expand", "%SystemRoot%\\x.dll", REG_EXPAND_SZ);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(sandbox.Root(), sandbox.Path().c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegSetValueExA(key, "multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(two), sizeof two);
    RegSetValueExA(key, "binary", 0, REG_BINARY, reinterpret_cast<const BYTE*>("abc"), 3);
    // The size of 3 leaves out the NUL, so the reader has to end the text by the stored size; the
    // expected result is the full "abc".
    RegSetValueExA(key, "unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3);
    // Two bytes where a DWORD has four: they count as the low bytes, 0x01 + 0x02 * 256 = 513, with
    // the missing high bytes as zero.
    RegSetValueExA(key, "shortnumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\x01\x02"), 2);
    // Eight bytes do not fit a DWORD, so this reads as "" although its low four bytes would give
    // 1.
    RegSetValueExA(key, "longnumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\x01\0\0\0\0\0\0\0"), 8);

    // GetSubKeyValue returns just the text, so a missing value, an unsupported type and a stored
    // empty string all look the same to the caller. Unlike QueryValue it accepts REG_MULTI_SZ and
    // gives the first string of the list.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"sz", "text"}, {"empty", ""}, {"long", std::string(300, 'y')}, {"minus", "-1"}, {"multi", "first"}, {"expand", ""},
        {"binary", ""}, {"unterminated", "abc"}, {"shortnumber", "513"}, {"longnumber", ""}, {"missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::GetSubKeyValue(key, c.name), c.text) << c.name;
    RegCloseKey(key);
    EXPECT_TRUE(Log().empty());
}

using WriteTest = RegistryFixture;

TEST_F(WriteTest, SetKeyValueCreatesTheWholePathOnTheFirstCall)
{
    // The rows run in order on shared keys, so the second row replaces a text with an empty one
    // and the "num" rows change the type of "v" from DWORD to string and back. The requested type
    // decides the conversion: " -42 " is parsed with its spaces ignored, and the integer 99 is
    // stored as text.
    struct Case {
        const char* path;
        RegistryValue value;
        DWORD type;
        const char* readBack;
    } cases[] = {
        {"new\\deep\\key", std::string("C:\\App\\app.exe Quick"), REG_SZ, "C:\\App\\app.exe Quick"},
        {"new\\deep\\key", std::string(""), REG_SZ, ""},
        {"num", std::string(" -42 "), REG_DWORD, "-42"},
        {"num", std::int32_t{99}, REG_SZ, "99"},
        {"num", std::int32_t{2147483647}, REG_DWORD, "2147483647"},
    };
    for (const auto& c : cases) {
        foundation::SetKeyValue(HKEY_CURRENT_USER, sandbox / c.path, "v", c.value, c.type);
        std::string value = "unread";
        EXPECT_TRUE(foundation::QueryValue(HKEY_CURRENT_USER, sandbox / c.path, "v", value)) << c.path;
        EXPECT_EQ(value, c.readBack);
    }
    std::string text;
    // The support helper finds the value without going through QueryValue, so the write is
    // confirmed by something other than its own counterpart.
    ASSERT_TRUE(support::ReadString(HKEY_CURRENT_USER, sandbox / "new\\deep\\key", "v", text));
    EXPECT_TRUE(Log().empty());
}

TEST_F(WriteTest, SetValueExResultsAndFailures)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.Path().c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // A return of 0 does not mean that something was written. An unsupported type is skipped
    // without a record, while text that cannot become a 32-bit number is skipped with one: 13 for
    // "twelve", 6 for 4294967296, which is 2 to the power of 32 and one past the largest DWORD.
    struct Case {
        DWORD type;
        RegistryValue value;
        bool written;
        const char* logged;  // the logged number line, or null for no record
    } cases[] = {
        {REG_SZ, std::string("abc"), true, nullptr},
        {REG_DWORD, std::string("12"), true, nullptr},
        {REG_BINARY, std::string("abc"), false, nullptr},
        {REG_DWORD, std::string("twelve"), false, " 13 "},
        {REG_DWORD, std::string("4294967296"), false, " 6 "},
    };
    for (const auto& c : cases) {
        // Without this, the value of an earlier row would still be there and a skipped write would
        // look like a successful one.
        RegDeleteValueA(key, "v");
        // Clears the previous row's record, so the size check below counts one record of five
        // lines.
        support::RemoveTree(folder / "ErrorLogFile.txt");
        EXPECT_EQ(foundation::SetValueEx(key, "v", c.type, c.value), 0);
        EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS, c.written);
        auto log = Log();
        if (!c.logged) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[0], c.logged);
        EXPECT_EQ(log[4], "SetValueEx");
    }
    // A failing write gives the registry's code.
    EXPECT_EQ(foundation::SetValueEx(reinterpret_cast<HKEY>(0x1234), "v", REG_SZ, std::string("x")),
              ERROR_INVALID_HANDLE);
    RegCloseKey(key);
}

TEST_F(WriteTest, FailingWritesAreIgnoredQuietly)
{
    // This is no open key, so the calls fail in the registry itself. These functions return
    // nothing, which leaves an exception or a log record as the ways a failure could show, and
    // neither may appear.
    HKEY bogus = reinterpret_cast<HKEY>(0x1234);
    EXPECT_NO_THROW(foundation::SetKeyValue(bogus, "a", "v", std::string("x"), REG_SZ));
    EXPECT_NO_THROW(foundation::CreateNewKey(bogus, "a"));
    EXPECT_NO_THROW(foundation::DeleteValue(bogus, "a", "v"));
    EXPECT_NO_THROW(foundation::DeleteRegistryKey(bogus, "a"));
    EXPECT_TRUE(Log().empty());
}

using DeleteTest = RegistryFixture;

TEST_F(DeleteTest, DeleteValueRemovesOnlyTheNamedValue)
{
    // The empty name is the key's default value; deleting it must not be taken as deleting the key
    // or its other values.
    sandbox.SetString("k", "", "default");
    sandbox.SetString("k", "a", "1");
    sandbox.SetString("k", "b", "2");
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"k", "a"}, {"k", ""}, {"k", "missing"}, {"no such key", "a"}};
    for (const auto& c : cases)
        EXPECT_NO_THROW(foundation::DeleteValue(HKEY_CURRENT_USER, sandbox / c.path, c.name));
    std::string value;
    EXPECT_FALSE(support::ReadString(HKEY_CURRENT_USER, sandbox / "k", "a", value));
    EXPECT_FALSE(support::ReadString(HKEY_CURRENT_USER, sandbox / "k", "", value));
    EXPECT_TRUE(support::ReadString(HKEY_CURRENT_USER, sandbox / "k", "b", value));
    // Deleting a value below a missing key must not create that key on the way.
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, sandbox / "no such key"));
    EXPECT_TRUE(Log().empty());
}

// A key whose user may read, set values and delete, but not have every
// right: the write, which opens with all access rights, leaves it alone; the
// value deletion asks for no particular rights and goes through.
TEST_F(DeleteTest, DeleteValueNeedsNoFullRights)
{
    sandbox.SetString("limited", "a", "1");
    // KEY_READ | KEY_SET_VALUE | DELETE
    if (!Restrict("limited", "D:P(A;;0x3001B;;;WD)"))
        GTEST_SKIP() << "this system grants every right on its own keys";
    foundation::SetKeyValue(HKEY_CURRENT_USER, sandbox / "limited", "b", std::string("2"), REG_SZ);
    foundation::DeleteValue(HKEY_CURRENT_USER, sandbox / "limited", "a");
    std::string value;
    // Both reads fail, but for opposite reasons: "b" was never written and "a" was deleted.
    EXPECT_FALSE(support::ReadString(HKEY_CURRENT_USER, sandbox / "limited", "b", value));
    EXPECT_FALSE(support::ReadString(HKEY_CURRENT_USER, sandbox / "limited", "a", value));
    EXPECT_TRUE(Log().empty());
}

TEST_F(DeleteTest, DeleteValueInAnOpenKeyLeavesItOpen)
{
    sandbox.SetString("", "a", "1");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.Path().c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // The empty path stands for the key passed in, so the function works on the caller's own key
    // and must not close it.
    foundation::DeleteValue(key, "", "a");
    // This code proves two things at once: the value is gone, and the handle is still valid, since
    // a closed one would give ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegQueryValueExA(key, "a", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegSetValueExA(key, "still open", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(DeleteTest, DeleteRegistryKeyRemovesOnlyKeysWithoutSubkeys)
{
    sandbox.MakeKey("leaf");
    sandbox.MakeKey("parent\\child");
    foundation::DeleteRegistryKey(HKEY_CURRENT_USER, sandbox / "leaf");
    // "parent" still has a child, so the deletion must leave both in place, and without raising;
    // the same goes for the missing key after it.
    foundation::DeleteRegistryKey(HKEY_CURRENT_USER, sandbox / "parent");
    foundation::DeleteRegistryKey(HKEY_CURRENT_USER, sandbox / "missing");
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, sandbox / "leaf"));
    EXPECT_TRUE(support::KeyExists(HKEY_CURRENT_USER, sandbox / "parent\\child"));
    EXPECT_TRUE(Log().empty());
}

// Uses neither a key nor the log, so it does without the fixture.
TEST(GetVersion, NtFamily)
{
    EXPECT_EQ(foundation::GetVersion(), 2u);
}

}  // namespace
