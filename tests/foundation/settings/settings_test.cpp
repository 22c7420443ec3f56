/*
 * Checks the settings kept as registry text below the product key: reads with a default, writes,
 * and the reset that wipes everything once a ResetValue is stored. Both suites share a fixture
 * that clears the product key before and after a test. State is mostly planted with Store, which
 * writes to the registry directly, so reads and resets do not depend on SaveSetting being right.
 */
#include "settings_fixture.h"

#include "foundation/Error.h"

namespace {

using SettingsStore = SettingsFixture;

TEST_F(SettingsStore, LivesUnderTheProductKeyOfTheCurrentUser)
{
    EXPECT_EQ(product, "Software\\Vennacor Brindoll");
    foundation::SaveSetting("Options", "chkTakeBackup", "True");
    std::string value;
    EXPECT_TRUE(support::ReadString(HKEY_CURRENT_USER, Section("Options"), "chkTakeBackup", value));
    EXPECT_EQ(value, "True");
}

TEST_F(SettingsStore, ReadGivesTheStoredTextOrTheDefault)
{
    // No product key at all yet.
    EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "True"), "True");
    Store("Options", "empty", "");
    Store("Options", "text", "C:\\Backups");
    // The default may be a text, a bool or a number and comes back as text: true as "True", 50 as
    // "50". It applies when the value or its whole section is missing.
    struct Case {
        const char* section;
        const char* key;
        foundation::SettingDefault fallback;
        const char* expected;
    } cases[] = {
        {"Options", "text", "other", "C:\\Backups"},
        // A stored empty text is a value: the default does not apply.
        {"Options", "empty", "default", ""},
        {"Options", "missing", "default", "default"},
        {"Options", "missing", true, "True"},
        {"Options", "missing", false, "False"},
        {"Options", "missing", 50, "50"},
        {"Options", "missing", "", ""},
        {"NoSection", "text", "default", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foundation::GetSetting(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;
}

TEST_F(SettingsStore, WriteCreatesAndReplaces)
{
    foundation::SaveSetting("LiveUpdate", "Server", "first");
    foundation::SaveSetting("LiveUpdate", "Server", "second");
    foundation::SaveSetting("LiveUpdate", "Empty", "");
    EXPECT_EQ(foundation::GetSetting("LiveUpdate", "Server", "default"), "second");
    EXPECT_EQ(foundation::GetSetting("LiveUpdate", "Empty", "default"), "");
}

TEST_F(SettingsStore, FailedWriteRaisesToTheCaller)
{
    // The lock leaves the user nothing but the right to change the access list, so the open for
    // writing is refused. The fixture gives the rights back before it deletes the key.
    LockSection("Options");
    try {
        foundation::SaveSetting("Options", "chkTakeBackup", "True");
        ADD_FAILURE() << "the write went through";
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(e.Description().empty());
    }
    // Reading the same locked section does not raise: a key that cannot be opened counts as
    // missing and yields the default.
    EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "unset"), "unset");
}

using Reset = SettingsFixture;

TEST_F(Reset, BlankOrMissingResetValueTouchesNothing)
{
    // "<missing>" is a marker for this loop and is never stored; that round runs with no
    // ResetValue at all.
    for (const char* value : {"<missing>", "", "   "}) {
        // The fixture clears once per test, so each round has to remove what the last one stored.
        Clear();
        Store("Options", "chkTakeBackup", "True");
        if (std::string(value) != "<missing>")
            Store("Registry Status", "ResetValue", value);
        foundation::ResetRegistrySettings();
        EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "default"), "True") << '"' << value << '"';
    }
}

TEST_F(Reset, AnyOtherTextWipesEverySectionAndTheProductKey)
{
    // The text is not interpreted: "False" wipes as well as "1", and " x " counts because
    // something is left besides the spaces.
    for (const char* value : {"1", " x ", "False"}) {
        Clear();
        Store("Options", "chkTakeBackup", "True");
        Store("LiveUpdate", "Server", "s");
        Store("Run", "a", "b");
        Store("Registry Status", "ResetValue", value);
        foundation::ResetRegistrySettings();
        // The product key goes with its sections, ResetValue included, so the request cannot fire
        // a second time.
        EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, product)) << value;
        EXPECT_EQ(foundation::GetSetting("Options", "chkTakeBackup", "default"), "default");
        EXPECT_EQ(foundation::GetSetting("Registry Status", "ResetValue", "none"), "none");
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(Reset, SectionWithSubkeysGoesWithThem)
{
    Store("Options", "a", "b");
    // Windows refuses to delete a key that has subkeys, so the reset has to work from the deepest
    // key up.
    Store("Options\\Nested\\Deeper", "c", "d");
    Store("Registry Status", "ResetValue", "1");
    foundation::ResetRegistrySettings();
    EXPECT_FALSE(support::KeyExists(HKEY_CURRENT_USER, product));
}

TEST_F(Reset, SectionThatCannotBeDeletedIsPassedOverAndTheResetEnds)
{
    // "A" sorts first, so a reset that retried index 0 would never end.
    LockSection("A locked section");
    Store("Options", "a", "b");
    Store("Registry Status", "ResetValue", "1");
    foundation::ResetRegistrySettings();
    // Asks the parent's list, because the locked section cannot be opened to prove that it exists.
    EXPECT_TRUE(Listed("A locked section"));
    EXPECT_FALSE(Listed("Options"));
    EXPECT_FALSE(Listed("Registry Status"));
    // The product key has to stay, since it still holds the section that could not be deleted.
    EXPECT_TRUE(support::KeyExists(HKEY_CURRENT_USER, product));
}

}  // namespace
