#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/RegistryKey.h"
#include "support/RegistrySandbox.h"

using foundation::RegistryKey;

namespace {

struct RegistryKeyTest : ::testing::Test {
    support::RegistrySandbox sandbox;

    RegistryKey Sandbox() const
    {
        RegistryKey key;
        EXPECT_EQ(key.Open(HKEY_CURRENT_USER, sandbox.Path(), KEY_ALL_ACCESS), ERROR_SUCCESS);
        return key;
    }
};

// A name fits when it and its NUL fit the buffer; the first one that does
// not ends the enumeration, as does the end of the subkeys.
TEST_F(RegistryKeyTest, SubkeyNameReadsWhatFitsItsBuffer)
{
    std::string name254(254, 'a');
    std::string name255(255, 'b');
    RegistryKey key = Sandbox();
    for (const std::string& name : {name254, name255}) {
        // Made below the open key: the whole path is too long for the ANSI calls.
        RegistryKey subkey;
        ASSERT_EQ(subkey.Create(key.get(), name, KEY_READ), ERROR_SUCCESS);
    }
    struct Case {
        DWORD index;
        DWORD buffer;
        bool read;
        std::string name;
    } cases[] = {
        {0, 255, true, name254},
        {1, 255, false, ""},
        {1, 256, true, name255},
        {0, 254, false, ""},
        {2, 256, false, ""},
    };
    for (const Case& c : cases) {
        std::string name = "unchanged";
        EXPECT_EQ(key.SubkeyName(c.index, name, c.buffer) == RegistryKey::Enumerated::Name, c.read)
            << c.index << " " << c.buffer;
        EXPECT_EQ(name, c.read ? c.name : "unchanged") << c.index << " " << c.buffer;
    }
}

TEST_F(RegistryKeyTest, ValueNamesListsNamesOfAnyLength)
{
    std::string longName(300, 'n');
    sandbox.SetString("", "first", "1");
    sandbox.SetString("", longName, "2");
    sandbox.SetDword("", "third", 3);
    EXPECT_EQ(Sandbox().ValueNames(), (std::vector<std::string>{"first", longName, "third"}));
}

// Read through the ANSI calls, "Łib" would name "Lib" and "a＼b" the key
// "b" below "a": such names are passed over, and the enumeration goes on.
TEST_F(RegistryKeyTest, NamesTheCodePageCannotHoldArePassedOver)
{
    for (const wchar_t* name : {L"\x0141ib", L"a\xFF3C" L"b", L"plain"}) {
        sandbox.SetWide(name, name, L"x");
        sandbox.SetWide(L"", name, L"x");
    }
    sandbox.SetWide(L"", L"Lib", L"x");
    RegistryKey key = Sandbox();
    std::vector<std::string> names;
    int inexact = 0;
    std::string name;
    for (DWORD index = 0; index < 10; ++index) {
        RegistryKey::Enumerated got = key.SubkeyName(index, name, 255, 255);
        if (got == RegistryKey::Enumerated::End)
            break;
        if (got == RegistryKey::Enumerated::Name)
            names.push_back(name);
        inexact += got == RegistryKey::Enumerated::PassOver;
    }
    EXPECT_EQ(names, std::vector<std::string>{"plain"});
    EXPECT_EQ(inexact, 2);
    std::vector<std::string> values = key.ValueNames();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"Lib", "plain"}));
}

TEST_F(RegistryKeyTest, OpenFailsOnAMissingKeyAndCreateMakesThePath)
{
    RegistryKey key;
    EXPECT_NE(key.Open(HKEY_CURRENT_USER, sandbox / "a\\b"), ERROR_SUCCESS);
    EXPECT_FALSE(key);
    EXPECT_NE(key.Open(HKEY_CURRENT_USER, sandbox / "a\\b", KEY_READ), ERROR_SUCCESS);
    EXPECT_FALSE(key);
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, sandbox / "a\\b", KEY_ALL_ACCESS), ERROR_SUCCESS);
    EXPECT_TRUE(support::KeyExists(HKEY_CURRENT_USER, sandbox / "a\\b"));
    sandbox.SetString("a\\b", "v", "text");
    EXPECT_EQ(key.ReadText("v"), "text");
}

// Opening "" below a key gives that key back: it stays open for its owner.
TEST_F(RegistryKeyTest, AnEmptyPathLeavesTheParentOpen)
{
    sandbox.SetString("", "v", "kept");
    RegistryKey parent = Sandbox();
    {
        RegistryKey same;
        ASSERT_EQ(same.Open(parent.get(), ""), ERROR_SUCCESS);
        EXPECT_EQ(same.ReadText("v"), "kept");
    }
    EXPECT_EQ(parent.ReadText("v"), "kept");
}

}  // namespace
