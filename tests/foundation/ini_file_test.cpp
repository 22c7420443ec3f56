/*
 * Exercises cINIfile against real INI files and checks both what it returns and what ends up on
 * disk. The fixture tests point an object at a path, section and key, then write, read, list or
 * delete through it. Name lists are checked raw, as names each followed by a NUL, and split into
 * vectors. The last two tests work without a usable path, where a write must report failure.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "foundation/IniFile.h"
#include "support/Files.h"

using foundation::cINIfile;

namespace {

// Each test gets a new fixture, so its folder starts empty and no test sees another's INI file.
// folder must stay declared before path, whose initializer uses it.
struct IniFixture : ::testing::Test {
    support::TempFolder folder;
    std::string path = folder / "Vennacor BrindollBK1234.bkp";

    // Returns a new object each time, so a Default set on one reader cannot carry over to the next
    // case.
    cINIfile At(const char* section, const char* key) const
    {
        cINIfile ini;
        ini.Path(path);
        ini.Section(section);
        ini.Key(key);
        return ini;
    }
};

using IniFile = IniFixture;

TEST_F(IniFile, WritesAndReadsValues)
{
    auto ini = At("Backup Info", "Time");
    ini.Value("36000");
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(support::ReadFile(path), "[Backup Info]\r\nTime=36000\r\n");

    struct Case {
        const char* section;
        const char* key;
        // nullopt means Default is never called; a missing key then reads as an empty string.
        std::optional<std::string> fallback;
        std::string expected;
    } cases[] = {
        {"Backup Info", "Time", std::nullopt, "36000"},
        {"Backup Info", "Missing", std::nullopt, ""},
        {"Backup Info", "Missing", "none", "none"},
        {"No Section", "Time", "none", "none"},
    };
    for (const auto& c : cases) {
        auto reader = At(c.section, c.key);
        if (c.fallback)
            reader.Default(*c.fallback);
        EXPECT_EQ(reader.Value(), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(IniFile, WriteRemovesNulCharacters)
{
    auto ini = At("Restore: 1", "KeyValue");
    // The explicit length 6 keeps the embedded NULs; built from the bare literal, the string would
    // end after "a".
    ini.Value(std::string("a\0b\0\0c", 6));
    EXPECT_EQ(ini.Value(), "abc");
}

TEST_F(IniFile, LongValuesReadBackCutTo254Characters)
{
    auto ini = At("Restore: 1", "FullKeyPath");
    // 254 is the longest value that comes back whole; 255 loses one character and 300 loses 46.
    for (size_t length : {254u, 255u, 300u}) {
        ini.Value(std::string(length, 'x'));
        EXPECT_EQ(ini.Value(), std::string(254, 'x')) << length;
    }
}

TEST_F(IniFile, EnumeratesKeysAndSections)
{
    support::WriteFile(path, "[Backup Info]\r\nTime=1\r\n[Restore: 1]\r\na=1\r\nb=2\r\n[Empty]\r\n");
    struct Case {
        const char* section;
        std::vector<std::string> keys;
    } cases[] = {
        {"Restore: 1", {"a", "b"}},
        {"Empty", {}},
        {"Missing", {}},
    };
    for (const auto& c : cases) {
        // The stale entry and the count of -1 show that both outputs are overwritten even when the
        // section is empty or missing.
        std::vector<std::string> list{"stale"};
        long count = -1;
        At(c.section, "x").EnumerateCurrentSection(list, count);
        EXPECT_EQ(list, c.keys) << c.section;
        EXPECT_EQ(count, static_cast<long>(c.keys.size()));
    }
    std::vector<std::string> sections;
    long count = 0;
    At("x", "x").EnumerateAllSections(sections, count);
    EXPECT_EQ(sections, (std::vector<std::string>{"Backup Info", "Restore: 1", "Empty"}));
    EXPECT_EQ(count, 3);
    // The raw list keeps the NUL after its last name too: two one-letter keys give 4 bytes.
    EXPECT_EQ(At("Restore: 1", "x").INISection(), std::string("a\0b\0", 4));
}

TEST_F(IniFile, ListCutByTheBufferLosesItsLastPiece)
{
    // 1100 names of 7 characters, 8 bytes each with their NUL: 1023 of them
    // fill 8184 bytes of the 8192-byte list, and the 1024th is cut to 6
    // characters with no NUL after it.
    std::string contents = "[Big]\r\n";
    for (int i = 0; i < 1100; ++i) {
        char name[8];
        wsprintfA(name, "key%04d", i);
        contents += std::string(name) + "=1\r\n";
    }
    support::WriteFile(path, contents);
    auto ini = At("Big", "x");
    std::string keys = ini.INISection();
    // 1023 whole names take 8184 bytes and the cut one adds 6, giving 8190.
    ASSERT_EQ(keys.size(), 8190u);
    EXPECT_EQ(keys.substr(keys.size() - 14), std::string("key1022\0key102", 14));

    std::vector<std::string> list;
    long count = 0;
    ini.EnumerateCurrentSection(list, count);
    // The raw list still ends in "key102", but splitting drops it because no NUL follows, so no
    // false key name is reported.
    ASSERT_EQ(count, 1023);
    ASSERT_EQ(list.size(), 1023u);
    EXPECT_EQ(list.front(), "key0000");
    EXPECT_EQ(list.back(), "key1022");
}

TEST_F(IniFile, DeletesKeysAndSections)
{
    support::WriteFile(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    auto ini = At("A", "x");
    ini.DeleteKey();
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(ini.INISection(), std::string("y\0", 2));
    // Retargets the same object; its key is still "x", which [B] lacks, yet the whole section must
    // go.
    ini.Section("B");
    ini.DeleteSection();
    EXPECT_EQ(ini.Sections(), std::string("A\0", 2));
}

TEST(IniFileWithoutPath, NeverTouchesWinIni)
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string winIni = std::string(windows) + "\\win.ini";
    std::string before = support::ReadFile(winIni);

    // Runs once with Path never called and once with it set to an empty string; both must behave
    // alike.
    for (bool emptyPath : {false, true}) {
        cINIfile ini;
        if (emptyPath)
            ini.Path("");
        ini.Section("windows");
        ini.Key("BrindollTest");
        ini.Value("written");
        EXPECT_EQ(ini.LastReturnCode(), 0);
        EXPECT_FALSE(ini.Success());
        ini.DeleteSection();
        EXPECT_EQ(ini.Value(), "");
        ini.Default("fallback");
        EXPECT_EQ(ini.Value(), "fallback");
        std::vector<std::string> list;
        long count = -1;
        ini.EnumerateAllSections(list, count);
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(support::ReadFile(winIni), before);
    char probe[64] = {};
    // Windows can map win.ini sections to the registry, so comparing the file alone could miss a
    // write; this asks through the profile API as well.
    GetProfileStringA("windows", "BrindollTest", "", probe, sizeof probe);
    EXPECT_STREQ(probe, "");
}

TEST(IniFileWithoutPath, WriteFailureLeavesLastReturnCodeZero)
{
    cINIfile ini;
    ini.Path("C:\\no such folder\\x.ini");
    ini.Section("A");
    ini.Key("b");
    ini.Value("c");
    EXPECT_EQ(ini.LastReturnCode(), 0);
}

}  // namespace
